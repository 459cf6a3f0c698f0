#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace zent {

/// JUCE asks the window system where the pointer is even while it handles an event. From now on it gets this answer.
void fake_pointer(juce::Point<int> screen_position, juce::ModifierKeys buttons);

/// Gives the real pointer back.
void stop_faking_pointer();

} // namespace zent
