#pragma once

#include <juce_core/juce_core.h>

namespace zent {

/// A list of search folders as the folder dialog edits it. The three arrays run in parallel.
struct SearchDirs {
    /// Does nothing when the folder is listed already. Only a savable folder becomes the save folder.
    void add(const juce::String& path, bool is_removable, bool is_savable, bool make_save_dir);

    /// When the save folder is removed, the first savable one takes its place.
    void remove(int index);

    /// Ignores an index outside the list.
    void set_save_index(int index);

    int size() const { return dirs.size(); }

    /// The arrays agree in size, and `save_index` names a savable folder.
    bool is_valid() const;

    juce::StringArray dirs;
    juce::Array<bool> removable;
    juce::Array<bool> savable;
    int save_index = -1;
};

} // namespace zent
