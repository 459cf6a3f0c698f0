#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace zent {

/// Runs a script in the system's Python 3, into which Debian's packages install their modules, that prints only the
/// seconds that the part it timed itself took, and gives them: nothing when the script could not run, for want of
/// Python or of a module.
inline std::optional<double> seconds_timed_in_python(const juce::String& script) {
    juce::ChildProcess python;
    if (!python.start(juce::StringArray{"/usr/bin/python3", "-c", script}, juce::ChildProcess::wantStdOut))
        return std::nullopt;
    const auto output = python.readAllProcessOutput().trim();
    if (python.getExitCode() != 0 || !output.containsOnly("0123456789.e-"))
        return std::nullopt;
    return output.getDoubleValue();
}

} // namespace zent
