#pragma once

#include <juce_core/juce_core.h>

namespace zent {

/// The calling thread's stack, a line for each frame and the innermost first. Any thread.
juce::String stack_backtrace();

} // namespace zent
