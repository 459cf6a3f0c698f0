#pragma once

#include <memory>

#include "modulation/mod_synth.h"
#include "params/plugin_param.h"

namespace zent {

using ParamPtr = std::shared_ptr<PluginParam>;

/// A parameter of a source's tree. Trees are given their full set before they enter the state. Message thread.
ParamPtr get_source_param(const ModSynth& synth, const juce::ValueTree& tree, const juce::String& name);

/// Whether a two-way switch stands at its second choice. Switches ignore modulation. Any thread.
inline bool is_switched_on(const PluginParam& param) {
    return param.get_value01() > 0.5f;
}

/// The "amt" parameter that scales a source, or 1 where the tree has none. Any thread may read.
class SourceAmount {
public:
    SourceAmount(const ModSynth& synth, const juce::ValueTree& tree) : param(get_source_param(synth, tree, "amt")) {}

    float global() const { return param != nullptr ? param->get_value() : 1.0f; }
    float for_voice(int voice_index) const { return param != nullptr ? param->get_value_for_voice(voice_index) : 1.0f; }

private:
    ParamPtr param;
};

} // namespace zent
