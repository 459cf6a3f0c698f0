/*
 * Takes the arguments from argv[1] on, in order, and decodes each as UTF-8.
 */
#include "toolkit/arguments.h"

namespace zent {

juce::StringArray program_arguments(int argc, char** argv) {
    juce::StringArray arguments;
    for (int i = 1; i < argc; ++i)
        arguments.add(juce::String::fromUTF8(argv[i]));
    return arguments;
}

} // namespace zent
