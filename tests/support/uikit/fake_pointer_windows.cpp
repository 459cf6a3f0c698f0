/*
 * Moves the system's own pointer, ignores the buttons, and has nothing to undo.
 */
#include "support/uikit/fake_pointer.h"

namespace zent {

void fake_pointer(juce::Point<int> screen_position, juce::ModifierKeys) {
    juce::Desktop::setMousePosition(screen_position);
}

void stop_faking_pointer() {}

} // namespace zent
