/*
 * Sets up the modulation system and plays it without a synth. A note call first changes the rig's
 * own voice and then hands it to the provider. `render` moves time on block by block, the shared
 * modulation first and then that of each sounding voice. Settings go through the parameter
 * registry, as they do for the rest of the state.
 */
#include "support/modulation/modulation_rig.h"

namespace zent {

namespace {
constexpr double SAMPLE_RATE = 48000.0;
}

ModulationRig::ModulationRig() : StateRig(create_parameter_layout()) {
    for (int i = 0; auto& voice : voices) {
        voice.index = i++;
        voice.amp_env.sample_rate = SAMPLE_RATE;
    }
    register_mod_src_types(*types);
    strip.add_sanitizer(std::make_shared<MainAdsrSanitizer>());
    state.add_listener(params.get());
    state.add_part(&strip);
    state.add_part(mods.get());
    // Runs once the listener and both parts are in place, so that they can follow what the
    // sanitizers change.
    strip.run_sanitizers();
    strip.feed(*provider, *this);
    provider->set_sample_rate(SAMPLE_RATE);
    // Setting up may leave undo steps. Pending parameter changes are flushed before the history is
    // cleared, so that they cannot add a step afterwards.
    parameter_state.flush();
    undo_manager.clearUndoHistory();
}

ModulationRig::~ModulationRig() {
    provider->shut_down();
    params->shut_down();
}

ModulationRig::Source ModulationRig::add(const juce::String& type, Settings settings) {
    const auto tree = strip.add_mod_src(type);
    // Relies on the provider having the running object by the time `add_mod_src` returns; it is
    // found by the id in the tree.
    const Source source{tree, provider->find_mod_src(get_object_id(tree))};
    set(source, settings);
    return source;
}

std::shared_ptr<PluginParam> ModulationRig::param(const Source& source, const juce::String& name) const {
    return params->get_dyn_param(source.tree, name);
}

void ModulationRig::set(const Source& source, Settings settings) {
    for (const auto& [name, value] : settings)
        param(source, name)->set_value(value);
}

void ModulationRig::note_on(int index, int channel, int number, int velocity) {
    // `at` throws for an index outside 0 to 3; a negative one turns into a huge `size_t` and
    // throws too.
    auto& voice = voices.at(static_cast<size_t>(index));
    // Pitch bend starts at its centre, pressure and timbre at their minimum.
    voice.note = {channel,
                  number,
                  juce::MPEValue::from7BitInt(velocity),
                  juce::MPEValue::centreValue(),
                  juce::MPEValue::minValue(),
                  juce::MPEValue::minValue()};
    voice.midi_channel = channel;
    voice.sounding = true;
    provider->on_note_on(voice);
    // Comes after the sources have heard of the note, so that the voice's values can follow this
    // note and not the one before.
    params->update_voice_modulation(index);
}

void ModulationRig::note_off(int index, int velocity) {
    auto& voice = voices.at(static_cast<size_t>(index));
    // `sounding` stays true, so `render` goes on through the release until `clear_voice` ends the
    // voice.
    voice.note.noteOffVelocity = juce::MPEValue::from7BitInt(velocity);
    provider->on_note_off(voice);
}

void ModulationRig::clear_voice(int index) {
    auto& voice = voices.at(static_cast<size_t>(index));
    voice.sounding = false;
    provider->on_voice_reset(voice);
}

void ModulationRig::render(int num_samples, int block_size) {
    for (int done = 0; done < num_samples; done += block_size) {
        // 600 samples in blocks of 256 run as 256, 256 and 88.
        const int n = std::min(block_size, num_samples - done);
        provider->process_block(n);
        params->tick_modulation(n);
        for (auto& voice : voices) {
            if (!voice.sounding)
                continue;
            provider->begin_voice_block(voice, n);
            params->tick_voice_modulation(voice.index, n);
            // No synth advances the amp envelope here, so the rig does, between the provider's two
            // calls for the voice.
            voice.amp_env.process(n);
            provider->end_voice_block(voice, n);
        }
        provider->end_block(n);
    }
}

juce::ValueTree ModulationRig::save_tree() {
    const auto bytes = save();
    return juce::ValueTree::readFromData(bytes.getData(), bytes.getSize());
}

void ModulationRig::load_tree(const juce::ValueTree& tree) {
    // The state gets a copy, so the caller can go on editing its tree and load it again.
    state.apply_state(tree.createCopy(), "load");
}

} // namespace zent
