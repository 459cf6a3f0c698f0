#include "support/paths.h"

#include <gtest/gtest.h>

#include <elf.h>

#include <cstring>
#include <set>
#include <string>

namespace zent {
namespace {

template <typename Record>
Record record_at(const juce::MemoryBlock& bytes, size_t offset) {
    Record record{};
    if (offset + sizeof(Record) <= bytes.getSize())
        std::memcpy(&record, static_cast<const char*>(bytes.getData()) + offset, sizeof(Record));
    return record;
}

/// The names of the symbols that a library defines for others to use, from its dynamic symbol table.
std::set<std::string> exported_symbols(const juce::File& library) {
    juce::MemoryBlock bytes;
    library.loadFileAsData(bytes);
    const auto header = record_at<Elf64_Ehdr>(bytes, 0);
    std::set<std::string> names;
    for (int index = 0; index < header.e_shnum; ++index) {
        const auto section = record_at<Elf64_Shdr>(bytes, header.e_shoff + index * sizeof(Elf64_Shdr));
        if (section.sh_type != SHT_DYNSYM)
            continue;
        const auto strings = record_at<Elf64_Shdr>(bytes, header.e_shoff + section.sh_link * sizeof(Elf64_Shdr));
        for (size_t offset = sizeof(Elf64_Sym); offset < section.sh_size; offset += sizeof(Elf64_Sym)) {
            const auto symbol = record_at<Elf64_Sym>(bytes, section.sh_offset + offset);
            if (symbol.st_shndx != SHN_UNDEF && ELF64_ST_BIND(symbol.st_info) != STB_LOCAL)
                names.insert(static_cast<const char*>(bytes.getData()) + strings.sh_offset + symbol.st_name);
        }
    }
    return names;
}

// A library that exports a symbol of unique binding, as libstdc++'s headers make of some inline variables, is never
// unloaded, and what it exports besides could be bound to the host's own code.
TEST(Bundle, ExportsOnlyItsEntryPoints) {
    const auto library = built_bundle().findChildFiles(juce::File::findFiles, true, "*.so").getFirst();
    EXPECT_EQ(exported_symbols(library), (std::set<std::string>{"GetPluginFactory", "ModuleEntry", "ModuleExit"}));
}

} // namespace
} // namespace zent
