#include "patches/packs/checked_zip.h"

#include "core/file_input.h"

#include <zlib.h>

#include <algorithm>

namespace zent {
namespace {

// The record that ends an archive. Only a comment may follow it.
constexpr std::uint32_t END_SIGNATURE = 0x06054b50;
constexpr int END_SIZE = 22;
constexpr int END_NUM_ENTRIES = 10;
constexpr int END_DIRECTORY_OFFSET = 16;
constexpr int MAX_COMMENT_SIZE = 0xffff;

// What comes just before that record in the Zip64 form.
constexpr std::uint32_t ZIP64_LOCATOR_SIGNATURE = 0x07064b50;
constexpr int ZIP64_LOCATOR_SIZE = 20;

// An entry of the central directory. Three fields of variable length follow it.
constexpr std::uint32_t ENTRY_SIGNATURE = 0x02014b50;
constexpr int ENTRY_SIZE = 46;
constexpr int ENTRY_CRC = 16;
constexpr int ENTRY_FIELD_LENGTHS[] = {28, 30, 32};

constexpr int COPY_CHUNK_SIZE = 1 << 16;

struct Directory {
    juce::int64 offset;
    int num_entries;
    bool is_zip64;
};

std::optional<Directory> find_directory(juce::InputStream& archive) {
    // Bounded, since a file may grow while it is read.
    const auto length = archive.getTotalLength();
    const auto start = std::max<juce::int64>(0, length - END_SIZE - MAX_COMMENT_SIZE);
    juce::MemoryBlock tail;
    if (!archive.setPosition(start))
        return std::nullopt;
    archive.readIntoMemoryBlock(tail, static_cast<ssize_t>(length - start));

    for (int position = static_cast<int>(tail.getSize()) - END_SIZE; position >= 0; --position)
        if (const char* end = tail.begin() + position; juce::ByteOrder::littleEndianInt(end) == END_SIGNATURE)
            return Directory{juce::ByteOrder::littleEndianInt(end + END_DIRECTORY_OFFSET),
                             juce::ByteOrder::littleEndianShort(end + END_NUM_ENTRIES),
                             position >= ZIP64_LOCATOR_SIZE &&
                                 juce::ByteOrder::littleEndianInt(end - ZIP64_LOCATOR_SIZE) == ZIP64_LOCATOR_SIGNATURE};
    return std::nullopt;
}

/// JUCE reads the same directory, in the same order, but does not keep the checksums. `is_zip64` tells whether the
/// archive ends as one in the Zip64 form does.
std::optional<std::vector<std::uint32_t>> read_checksums(juce::InputStream& archive, bool& is_zip64) {
    const auto directory = find_directory(archive);
    if (!directory)
        return std::nullopt;
    is_zip64 = directory->is_zip64;

    std::vector<std::uint32_t> checksums;
    auto position = directory->offset;
    for (int i = 0; i < directory->num_entries; ++i) {
        char entry[ENTRY_SIZE];
        if (!archive.setPosition(position) || archive.read(entry, ENTRY_SIZE) != ENTRY_SIZE ||
            juce::ByteOrder::littleEndianInt(entry) != ENTRY_SIGNATURE)
            return std::nullopt;

        checksums.push_back(juce::ByteOrder::littleEndianInt(entry + ENTRY_CRC));
        position += ENTRY_SIZE;
        for (const int field : ENTRY_FIELD_LENGTHS)
            position += juce::ByteOrder::littleEndianShort(entry + field);
    }

    // A count that is too low would pass the rest of the archive over.
    archive.setPosition(position);
    if (static_cast<std::uint32_t>(archive.readInt()) == ENTRY_SIGNATURE)
        return std::nullopt;
    return checksums;
}

} // namespace

CheckedZip::CheckedZip(const juce::File& archive) {
    // One stream for the checks and all entries, rather than a new one opened for each, so that what is checked is
    // what is read.
    auto stream = open_file_input(archive);
    if (stream == nullptr)
        return;
    bool ends_as_zip64 = false;
    checksums = read_checksums(*stream, ends_as_zip64);
    is_zip64_form = ends_as_zip64 && !checksums;
    if (!checksums || !stream->setPosition(0)) {
        checksums.reset();
        return;
    }
    zip.emplace(stream.release(), true);
    if (std::ssize(*checksums) != zip->getNumEntries()) {
        checksums.reset();
        is_zip64_form = ends_as_zip64;
    }
}

juce::String CheckedZip::name(int index) const {
    const std::string bytes = entry(index).filename.toRawUTF8();
    return juce::String::createStringFromData(bytes.data(), static_cast<int>(bytes.size()));
}

Extracted CheckedZip::extract(int index, const juce::File& target) {
    const std::unique_ptr<juce::InputStream> input(zip->createStreamForEntry(index));
    if (input == nullptr)
        return Extracted::DAMAGED;
    auto checksum = crc32(0, nullptr, 0);
    {
        // Unbuffered, as the chunks are large: a write that fails says so at once, and the flush of a buffer would
        // wait for the disk as well. The build of the pack waits for the disk once for all its files.
        juce::FileOutputStream output(target, 0);
        if (output.failedToOpen())
            return Extracted::NOT_WRITTEN;
        chunk.resize(COPY_CHUNK_SIZE);
        for (auto remaining = entry(index).uncompressedSize; remaining > 0;) {
            const int size =
                input->read(chunk.data(), static_cast<int>(std::min<juce::int64>(remaining, COPY_CHUNK_SIZE)));
            if (size <= 0)
                return Extracted::DAMAGED;
            if (!output.write(chunk.data(), static_cast<std::size_t>(size)))
                return Extracted::NOT_WRITTEN;

            checksum = crc32(checksum, chunk.data(), static_cast<uInt>(size));
            remaining -= size;
        }
        if (!output.getStatus().wasOk() || target.getSize() != entry(index).uncompressedSize)
            return Extracted::NOT_WRITTEN;
    }
    return checksum == (*checksums)[static_cast<std::size_t>(index)] ? Extracted::WHOLE : Extracted::DAMAGED;
}

} // namespace zent
