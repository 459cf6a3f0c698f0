#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace zent {

/// One plain float parameter for every descriptor that is a host parameter, in id order.
juce::AudioProcessorValueTreeState::ParameterLayout create_parameter_layout();

/// A host parameter's real value in a saved state, without loading it: the default if the state has no node for it,
/// 0 for an unknown id.
float get_param_value(const juce::String& id, const juce::ValueTree& state);

} // namespace zent
