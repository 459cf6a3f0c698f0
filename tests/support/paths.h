#pragma once

#include <juce_core/juce_core.h>

namespace zent {

/// A file of the repository, such as "tests/core/tone.mp3".
juce::File source_file(const juce::String& relative_path);

/// A file of the build that the running program belongs to, such as "Tarvo.vst3".
juce::File built_file(const juce::String& relative_path);

/// A tool of this build, such as "tarvo_host".
juce::File built_program(const juce::String& name);

inline juce::File built_bundle() {
    return built_file("Tarvo.vst3");
}

/// The same plug-in without its factory content, so that it starts as an empty instrument.
inline juce::File bare_bundle() {
    return built_file("bare/Tarvo.vst3");
}

} // namespace zent
