#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// A pack's files are gathered in a temporary folder, and moved into the pack only when all of them are there.

namespace zent {

/// A file or folder on its way into a pack.
struct PackItem {
    juce::StringArray steps; ///< Its path below the pack's folder.
    juce::File staged;       ///< Where its bytes wait; empty for a folder.
};

/// The temporary folder. It goes with this object.
class PackStaging {
public:
    PackStaging();
    ~PackStaging();

    /// A file that does not exist yet. Its name has nothing of the pack's in it.
    juce::File next_file();

private:
    const juce::File folder;
    int num_files = 0;

    JUCE_DECLARE_NON_COPYABLE(PackStaging)
};

/// The place `steps` below `pack_folder`. Empty when a step is no plain name, or is a link.
juce::File place_in_pack(const juce::File& pack_folder, const juce::StringArray& steps);

/// Whether each item has its place: a file where no folder is, a folder where no file is, on disk or among the items.
bool can_install(const std::vector<PackItem>& items, const juce::File& pack_folder);

/// Moves the items in, over files of the same name, when `can_install`. Stops at the first that fails.
[[nodiscard]] bool install_items(const std::vector<PackItem>& items, const juce::File& pack_folder);

} // namespace zent
