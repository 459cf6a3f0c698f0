#pragma once

#include <juce_core/juce_core.h>

namespace zent {

/// The length of the folder lists in the settings.
inline constexpr int MAX_FOLDER_LIST_ENTRIES = 1000;

/// A bounded list of texts, newest first, stored one to a line.
struct MruList {
    /// Replaces the entries by the text's first `maximum` lines.
    void set_lines(const juce::String& text);

    /// Puts the text at the front, and removes entries that equal it exactly.
    void add(const juce::String& text);

    /// The stored form, as `set_lines` reads it.
    juce::String to_lines() const;

    juce::StringArray entries;
    int maximum = MAX_FOLDER_LIST_ENTRIES; ///< Below 1 counts as 1.
};

} // namespace zent
