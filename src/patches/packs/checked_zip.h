#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace zent {

/// A zip archive whose entries are extracted whole or not at all. `juce::ZipFile` by itself checks no length, checksum
/// or write. One thread at a time.
class CheckedZip {
public:
    explicit CheckedZip(const juce::File& archive);

    /// False when the list of entries is cut or damaged; `size` is then 0.
    bool is_readable() const { return checksums.has_value(); }

    int size() const { return is_readable() ? zip.getNumEntries() : 0; }
    const juce::ZipFile::ZipEntry& entry(int index) const { return *zip.getEntry(index); }

    /// Use this, not the entry's own: older archivers write names that are no UTF-8, and JUCE reads past their end.
    juce::String name(int index) const;

    /// Writes the entry's bytes to a new file, never more than its declared size, whatever its data holds. False when
    /// they are not what was packed, or cannot be written.
    [[nodiscard]] bool extract(int index, const juce::File& target);

private:
    juce::ZipFile zip;
    std::optional<std::vector<std::uint32_t>> checksums;
};

} // namespace zent
