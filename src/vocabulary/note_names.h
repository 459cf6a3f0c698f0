#pragma once

#include <juce_core/juce_core.h>

namespace zent {

/// Indexed by pitch class, with C at 0. Any other index reads as the empty text.
inline const juce::StringArray NOTE_NAMES{"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "Bb", "B"};

} // namespace zent
