#pragma once

#include <juce_core/juce_core.h>

// How long a name or a path that a program reaches may be on this system, counted as the system counts them. JUCE
// names every file by its full path, so a file below a longer path cannot be opened. Any thread.

namespace zent {

int max_name_size();
int max_path_size();

/// The text's size in the units of the two limits.
int path_size(const juce::String& text);

} // namespace zent
