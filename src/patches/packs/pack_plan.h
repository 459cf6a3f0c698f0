#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// What a download is to become: the packs it goes into, each with its files and folders.

namespace zent {

/// A file or folder on its way into a pack.
struct PackItem {
    juce::StringArray steps; ///< Its path below the pack's folder.
    juce::File staged;       ///< Where its bytes wait; empty for a folder.
};

/// One pack of a download: where it goes, and what goes into it.
struct PackPlan {
    juce::File folder;
    std::vector<PackItem> items;
    bool is_registered = false;  ///< Else the pack is registered once it is in.
    juce::String installed_line; ///< What the log says once it is in.
    juce::String failed_line;    ///< What the log says, before the reason, when it cannot be built.
};

/// A download, with what the log calls it: "zipped pack" or "pack".
struct Download {
    juce::File file;
    const char* kind;
};

/// What a download is renamed to while it is installed. The importers pass over such names.
constexpr const char* INSTALLED_SUFFIX = ".installed";

/// The name that a download is given while it is installed, before another file of that name is taken into account.
juce::File set_aside_name(const juce::File& download);

/// The place `steps` below `pack_folder`. Empty when a step is no plain name, or is a link.
juce::File place_in_pack(const juce::File& pack_folder, const juce::StringArray& steps);

/// The same without asking the disk, for a folder that holds no link: empty only when a step is no plain name.
juce::File path_in_pack(const juce::File& pack_folder, const juce::StringArray& steps);

} // namespace zent
