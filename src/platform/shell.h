#pragma once

#include <juce_core/juce_core.h>

// What the user's desktop does with files. A path is never read as a command. Message thread.

namespace zent {

/// Opens the file with its default program. False if that failed.
bool open_file(const juce::File& file);

/// Shows a folder, or the folder that holds a file, in the file browser. False if that failed.
bool reveal_file(const juce::File& file);

/// False, with the file left in place, if it cannot be put into the trash.
bool move_to_trash(const juce::File& file);

} // namespace zent
