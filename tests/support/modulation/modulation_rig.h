/*
 * Takes the synth's place for the modulation code: the rig implements `ModSynth` and answers from
 * plain fields that a test can set. The members form a chain in which the later ones are built
 * from the earlier, and the constructor then joins them to the state. A test adds sources, starts
 * notes on voices it picks by index, and calls `render` to let time pass.
 */
#pragma once

#include "core/tree_helpers.h"
#include "modulation/mod_src_provider.h"
#include "modulation/mod_src_registry.h"
#include "modulation/mod_strip_state.h"
#include "modulation/modulation_registry.h"
#include "modulation/modulation_updater.h"
#include "params/dyn_params.h"
#include "params/param_registry.h"
#include "params/parameter_layout.h"
#include "support/state/state_rig.h"

#include <array>
#include <initializer_list>

namespace zent {

/// The modulation system on a real state, at 48 kHz, under a silent synth whose voices the test plays by hand.
struct ModulationRig : StateRig, ModSynth {
    // Sizes both `voices` and the parameter registry, so that a voice index from 0 to 3 means the
    // same to each.
    static constexpr int NUM_VOICES = 4;

    struct SilentVoice : ModVoice {
        juce::MPENote get_note() const override { return note; }
        juce::MPENote note;
        // `render` skips a voice while this is false. It is set by `note_on` and cleared by
        // `clear_voice`, not by `note_off`.
        bool sounding = false;
    };

    /// A source's tree and the object that runs for it.
    struct Source {
        // Lets a test write `source->` to reach the running object, which must not be null.
        IModSrc* operator->() const { return running.get(); }
        juce::ValueTree tree;
        std::shared_ptr<IModSrc> running;
    };

    /// Parameters by name, in real units.
    using Settings = std::initializer_list<std::pair<const char*, float>>;

    ModulationRig();
    ~ModulationRig() override;

    Source add(const juce::String& type, Settings settings = {});
    std::shared_ptr<PluginParam> param(const Source& source, const juce::String& name) const;
    void set(const Source& source, Settings settings);

    // By default the note is on channel 2, the first member channel of MPE's lower zone, whose
    // channel 1 is the master.
    void note_on(int voice, int channel = 2, int number = 60, int velocity = 127);
    void note_off(int voice, int velocity = 64);
    void clear_voice(int voice);
    void render(int num_samples, int block_size = 256);

    /// The saved state as a tree, to be edited and loaded again.
    juce::ValueTree save_tree();
    void load_tree(const juce::ValueTree& tree);

    int get_voice_count() const override { return NUM_VOICES; }
    bool is_voice_sounding(int voice) const override { return voices.at(static_cast<size_t>(voice)).sounding; }
    float get_pitch_bend(int channel) const override { return bends.at(static_cast<size_t>(channel)); }
    double get_bpm() const override { return bpm; }
    ParamRegistry& get_params() const override { return *params; }

    std::array<SilentVoice, NUM_VOICES> voices;
    // Indexed by the channel number itself, without subtracting 1, so 17 entries are needed to
    // reach channel 16.
    std::array<float, 17> bends{};
    // At 120 a beat lasts half a second, which is 24000 samples at 48 kHz.
    double bpm = 120.0;

    // Declared ahead of the members below, so it is destroyed after them.
    juce::SharedResourcePointer<ReleasePool> pool;
    std::shared_ptr<ParamRegistry> params = std::make_shared<ParamRegistry>(parameter_state, &undo_manager, NUM_VOICES);
    std::shared_ptr<ModSrcRegistry> types = std::make_shared<ModSrcRegistry>();
    std::shared_ptr<ModSrcProvider> provider = std::make_shared<ModSrcProvider>();
    // Takes `params` and `provider` by value, so both must be declared above it; further up it
    // would copy pointers not yet initialised.
    std::shared_ptr<ModulationRegistry> mods =
        std::make_shared<ModulationRegistry>(state_lock, &undo_manager, params, provider);
    ModulationUpdater updater{params, mods};
    ModStripState strip{state_lock, &undo_manager, types, mods};
};

} // namespace zent
