/*
 * Lets a test decide exactly what modulates a parameter: `FakeSource` returns the levels it is
 * given, and `modulate` ties such sources to the parameter, each with its own depth.
 */
#pragma once

#include "params/plugin_param.h"
#include "params/value_tree_parameter.h"
#include "vocabulary/state_ids.h"

#include <initializer_list>

namespace zent {

/// A modulation source that gives whatever it is told to.
struct FakeSource : IModValueSource {
    explicit FakeSource(float initial_level = 0.0f) : level(initial_level) {}

    float global_value() const override { return level; }
    float value_for_voice(int voice_index) const override {
        // With `level` 0.5 and `per_voice` 0.1, voice 0 gets 0.5 and voice 2 gets 0.7, while
        // `global_value` stays 0.5.
        return level + per_voice * static_cast<float>(voice_index);
    }

    float level;
    float per_voice = 0.0f;
};

struct FakeModulation {
    std::shared_ptr<IModValueSource> source;
    float depth;
};

/// Replaces the parameter's modulations.
inline void modulate(PluginParam& param, std::initializer_list<FakeModulation> modulations) {
    // The new computer is filled before the parameter gets it, so no half-built set is ever in
    // use. An empty list leaves no modulation.
    const auto computer = std::make_shared<ModValueOffsetComputer>();
    for (const auto& [source, depth] : modulations) {
        const juce::ValueTree node(ids::MOD, {{ids::VALUE, depth}});
        computer->add(source, std::make_shared<ModulationDepthParam>(node, nullptr, "mod_depth"));
    }
    param.offsets.set_computer(computer);
}

} // namespace zent
