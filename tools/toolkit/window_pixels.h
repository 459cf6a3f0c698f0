#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace zent {

/// What the screen shows of a component's window, the native windows inside it included: the picture that a
/// screenshot would take. A component cannot paint itself for this, because a hosted editor is drawn by the plug-in
/// in a window of its own. A null image when the component has no window or the pixels cannot be read.
/// Message thread.
juce::Image window_pixels(const juce::Component& component);

} // namespace zent
