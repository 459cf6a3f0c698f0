#pragma once

#include <juce_core/juce_core.h>

namespace zent {

/// The form in which names are shown and searched: the file name without its extension, in capitals, reduced to
/// letters, digits, blanks and ".+-".
juce::String make_search_key(const juce::File& file);

/// A folder that the patch browser lists.
struct PatchFolder {
    enum class Kind { factory, user, pack, none };

    PatchFolder() = default;

    /// One of the user's folders.
    PatchFolder(juce::String folder, juce::String label);

    /// A pack, labelled with the search key of its folder.
    explicit PatchFolder(const juce::File& pack_folder);

    /// The factory patches, which no operation on packs or patches ever changes.
    static PatchFolder factory(const juce::File& folder);

    bool is_pack() const { return kind == Kind::pack; }

    /// The one character that marks this folder's patches in the browser.
    juce::String tag() const;

    juce::String folder; ///< The full path.
    juce::String label;
    Kind kind = Kind::none;
};

/// A patch that the browser lists.
struct PatchEntry {
    PatchEntry() = default;
    PatchEntry(juce::File file, PatchFolder folder, bool favourite);

    /// Whether the text occurs in `key`, in the same letter case. An empty text always does.
    bool matches(const juce::String& text) const;

    juce::File file;
    PatchFolder folder; ///< The listed folder, also for a patch in one of its sub-folders.
    juce::String key;
    bool favourite = false; ///< As it was when the list was made.
    bool flag = false;
};

} // namespace zent
