#pragma once

#include "core/tree_helpers.h"
#include "effects/fx_registry.h"
#include "effects/fx_strip_state.h"
#include "modulation/mod_src_provider.h"
#include "modulation/sources/adsr_sources.h"
#include "params/lane_params.h"
#include "support/params/param_rig.h"
#include "support/test_signals.h"
#include "synth/tarvo_synth.h"

namespace zent {

/// The real synth at 48 kHz with a main envelope that opens in 1 ms and closes in 10, and no model around it. The
/// lanes start empty.
struct SynthRig : ParamRig {
    static constexpr int RATE = 48000;

    explicit SynthRig(bool prepare = true) {
        provider->add_mod_src(std::make_shared<ModSrcMainADSR>(main_envelope, get_object_id(main_envelope), synth));
        for (const auto& [name, value] : {std::pair{"A", 0.001f}, {"S", 1.0f}, {"R", 0.01f}})
            registry->get_dyn_param(main_envelope, name)->set_value(value);
        if (prepare)
            synth.set_sample_rate(RATE);
    }

    ~SynthRig() override { provider->shut_down(); }

    /// Two seconds of a sine, at the pitch of note 69.
    static TarvoSynth::SampleSet tone(double hz = 440.0) {
        return std::make_shared<MultiMonoSample>(test::sine_wave(hz, 0.5f, 2 * RATE), RATE, 440.0, 10);
    }

    /// Publishes the samples and renders until the synth has taken them.
    void fill_lane(int lane, TarvoSynth::SampleSet left, TarvoSynth::SampleSet right = {}) {
        synth.set_lane_samples(lane, std::move(left), std::move(right));
        render(9 * MAX_BLOCK_SIZE);
    }

    void set(const juce::String& id, float value) { registry->get(id)->set_value(value); }

    /// Sets a per-lane setting for every lane, whether it is linked or not.
    void set_lanes(const juce::String& setting, float value) {
        set(linked_param_id(setting), value);
        for (int lane = 0; lane < NUM_LANES; ++lane)
            set(lane_param_id(lane, setting), value);
    }

    /// These go to the start of the next block.
    void send(const juce::MidiMessage& message) { midi.addEvent(message, 0); }
    void note_on(int key, int channel = 1) { send(juce::MidiMessage::noteOn(channel, key, 1.0f)); }
    void note_off(int key, int channel = 1) { send(juce::MidiMessage::noteOff(channel, key)); }

    /// Into `block`, without allocating.
    void render_block(int n = MAX_BLOCK_SIZE) {
        const juce::ScopedNoDenormals as_in_the_plugin;
        synth.render(block, midi, n);
        midi.clear();
    }

    struct Audio {
        std::vector<float> left, right;
    };

    Audio render(int num_samples) {
        Audio audio;
        for (int start = 0; start < num_samples; start += MAX_BLOCK_SIZE) {
            const int n = std::min(MAX_BLOCK_SIZE, num_samples - start);
            render_block(n);
            audio.left.insert(audio.left.end(), block.left.data, block.left.data + n);
            audio.right.insert(audio.right.end(), block.right.data, block.right.data + n);
        }
        return audio;
    }

    const std::shared_ptr<Playhead> playhead = std::make_shared<Playhead>();
    const std::shared_ptr<ModSrcProvider> provider = std::make_shared<ModSrcProvider>();
    const juce::ValueTree main_envelope = add(make_main_adsr_tree());
    const std::shared_ptr<FxRegistry> no_fx_types = std::make_shared<FxRegistry>();
    const std::shared_ptr<FxStripState> empty_fx_strip =
        std::make_shared<FxStripState>(std::make_shared<LockWithCounter>(), nullptr, no_fx_types, nullptr, registry);
    TarvoSynth synth{provider, registry, playhead, empty_fx_strip, no_fx_types};
    StereoBuffer block{MAX_BLOCK_SIZE};
    juce::MidiBuffer midi;
};

} // namespace zent
