/*
 * Resolves relative paths from where the running executable lies, so the working directory has no
 * say.
 */
#include "support/paths.h"

namespace zent {

juce::File source_file(const juce::String& relative_path) {
    return built_file(TARVO_SOURCE_FROM_BUILD).getChildFile(relative_path);
}

juce::File built_file(const juce::String& relative_path) {
    const auto program = juce::File::getSpecialLocation(juce::File::currentExecutableFile);
    // One folder above the program's own: for /b/tests/unit, "Tarvo.vst3" gives /b/Tarvo.vst3.
    return program.getParentDirectory().getSiblingFile(relative_path);
}

juce::File built_program(const juce::String& name) {
    const auto program = juce::File::getSpecialLocation(juce::File::currentExecutableFile);
    return program.getSiblingFile(name + program.getFileExtension());
}

} // namespace zent
