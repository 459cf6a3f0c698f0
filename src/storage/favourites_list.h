#pragma once

#include "core/signal.h"

#include <juce_core/juce_core.h>

namespace zent {

/// The user's favourite patches, newest first, in a properties file that all instances share.
///
/// Every change is made to the list as it is on disk and written at once, so that no instance erases what another has
/// added. Message thread.
class FavouritesList {
public:
    static constexpr int MAX_ENTRIES = 2000;

    /// Uses "favs.txt" in the user's data folder.
    FavouritesList();
    explicit FavouritesList(juce::File storage_file);

    /// Reads the file again; a missing or unreadable one is an empty list.
    void load();

    void set_favourite(const juce::File& file, bool is_favourite);

    /// Puts the file first. A full list drops its oldest entry.
    void add(const juce::File& file);
    void remove(const juce::File& file);

    /// Answers from the list as it was last read or changed.
    bool contains(const juce::File& file) const;

    /// The file, and whether it was added.
    Signal<juce::File, bool> _on_favourite_change;

private:
    void save() const;

    const juce::File storage_file;
    juce::Array<juce::File> entries; ///< A line that is no path is an empty file.
};

} // namespace zent
