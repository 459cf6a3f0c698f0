#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace zent {

/// How an entry's extraction ended.
enum class Extracted {
    WHOLE,
    DAMAGED,     ///< Its bytes are not what was packed: the archive is at fault.
    NOT_WRITTEN, ///< The target could not be written.
};

/// A zip archive whose entries are extracted whole or not at all. `juce::ZipFile` by itself checks no length, checksum
/// or write. One thread at a time.
class CheckedZip {
public:
    /// Reads nothing but a regular file, and of that nothing past the size it has as it is opened.
    explicit CheckedZip(const juce::File& archive);

    /// False when the list of entries is cut or damaged, or the file is no regular file; `size` is then 0.
    bool is_readable() const { return checksums.has_value(); }

    /// Whether an archive that cannot be read ends in the records of the Zip64 form, as one of more than 65,535 entries
    /// or 4 GiB does, which neither this class nor JUCE reads.
    bool is_zip64() const { return is_zip64_form; }

    int size() const { return is_readable() ? zip->getNumEntries() : 0; }
    const juce::ZipFile::ZipEntry& entry(int index) const { return *zip->getEntry(index); }

    /// Use this, not the entry's own: older archivers write names that are no UTF-8, and JUCE reads past their end.
    juce::String name(int index) const;

    /// Writes the entry's bytes to a new file, never more than its declared size, whatever its data holds. What is
    /// written is left for the system to flush.
    [[nodiscard]] Extracted extract(int index, const juce::File& target);

private:
    std::optional<juce::ZipFile> zip; ///< Only once the directory has been checked.
    std::optional<std::vector<std::uint32_t>> checksums;
    bool is_zip64_form = false;
    std::vector<unsigned char> chunk; ///< Kept from one entry to the next.
};

} // namespace zent
