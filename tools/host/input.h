#pragma once

#include <juce_core/juce_core.h>

namespace zent::host {

struct Input {
    juce::MemoryBlock state;
    juce::StringArray new_source_ids; ///< Of the lanes of a decomposed recording.
};

/// The state that a file stands for. A patch or a state is taken as it is. A recording is decomposed into the start
/// patch of the bundle, with its six lanes embedded. Throws `std::runtime_error` for anything else.
Input read_input(const juce::File& file, const juce::File& bundle);

/// Runs the message loop until the plug-in can play the input's new sources. It says so only in its log.
void wait_for_lanes(const Input& input);

} // namespace zent::host
