#include "toolkit/arguments.h"

#include <juce_events/juce_events.h>

namespace zent {

// `argv` has been through the system's 8-bit code page. JUCE asks for the wide command line.
juce::StringArray program_arguments(int, char**) {
    return juce::JUCEApplicationBase::getCommandLineParameterArray();
}

} // namespace zent
