/*
 * Joins an effect strip, its parameters and the rack that plays them, so that a test changes the
 * state and reads the outcome from the buses. `add` and `set` reach a setting through the strip's
 * tree and the parameter registry. `process` then runs the rack on `bus_1`, `bus_2` and `output`,
 * which the test fills and reads itself.
 */
#pragma once

#include "core/playhead.h"
#include "effects/fx_rack.h"
#include "effects/fx_strip_state.h"
#include "effects/rack_entries.h"
#include "modulation/mod_src_provider.h"
#include "modulation/modulation_registry.h"
#include "params/param_registry.h"
#include "params/parameter_layout.h"
#include "support/state/state_rig.h"

namespace zent {

/// The real strip and rack at 48 kHz, in a state of their own, with no synth before them.
struct FxRig : StateRig {
    FxRig() : StateRig(create_parameter_layout()) {
        register_effects(*registry);
        state.add_listener(params.get());
        // The registry is already listening when the strip joins, so that no node the strip brings
        // into the state goes past it.
        state.add_part(strip.get());
        rack.set_sample_rate(48000.0);
    }

    // The body of a destructor runs before any member goes, so the strip, the rack and the state
    // still exist during `shut_down`.
    ~FxRig() { params->shut_down(); }

    /// Appends an effect. The settings are in real units.
    void add(const juce::String& type, std::initializer_list<std::pair<const char*, float>> settings = {}) {
        // The new effect is addressed as the last slot: after two others it is number 2, which is
        // `get_num_slots() - 1`.
        strip->add_fx(type);
        for (const auto& [name, value] : settings)
            set(strip->get_num_slots() - 1, name, value);
    }

    void set(int position, const juce::String& name, float value) {
        // The parameter is used without a check, so the position and the name must both exist.
        params->get_dyn_param(strip->get_fx_tree(position), name)->set_value(value);
    }

    /// Runs the rack on what the buses hold.
    void process(int num_blocks = 1) {
        const juce::ScopedNoDenormals as_in_the_plugin;
        // The buses are not refilled between passes, so with `num_blocks` at 3 the second and
        // third start from what the one before left.
        for (int i = 0; i < num_blocks; ++i)
            rack.process(MAX_BLOCK_SIZE);
    }

    // Declared first, so it is destroyed after the members below, which go in reverse order.
    juce::SharedResourcePointer<ReleasePool> release_pool;
    const std::shared_ptr<Playhead> playhead = std::make_shared<Playhead>();
    const std::shared_ptr<ParamRegistry> params = std::make_shared<ParamRegistry>(parameter_state, &undo_manager, 1);
    const std::shared_ptr<FxRegistry> registry = std::make_shared<FxRegistry>();
    const std::shared_ptr<ModulationRegistry> modulations =
        std::make_shared<ModulationRegistry>(state_lock, &undo_manager, params, std::make_shared<ModSrcProvider>());
    const std::shared_ptr<FxStripState> strip =
        std::make_shared<FxStripState>(state_lock, &undo_manager, registry, modulations, params);

    const std::shared_ptr<StereoBuffer> bus_1 = std::make_shared<StereoBuffer>(MAX_BLOCK_SIZE);
    const std::shared_ptr<StereoBuffer> bus_2 = std::make_shared<StereoBuffer>(MAX_BLOCK_SIZE);
    const std::shared_ptr<StereoBuffer> output = std::make_shared<StereoBuffer>(MAX_BLOCK_SIZE);
    // Comes after all that it is built from, since members are initialised in the order of their
    // declaration.
    FxRack rack{strip, registry, params, playhead, bus_1, bus_2, output};
};

} // namespace zent
