#pragma once

#include <juce_core/juce_core.h>

namespace zent {

/// What `main` was given after the program's name, with letters beyond ASCII intact on every system.
juce::StringArray program_arguments(int argc, char** argv);

} // namespace zent
