/*
 * Turns an envelope per voice into a modulation value that is stored at both ends of a voice's
 * block. Beginning a block hands the current parameters to the envelope, and ending it stores the
 * level reached. The free envelope is advanced here; the main one is advanced by its voice.
 */
#include "modulation/sources/adsr_sources.h"

#include "params/dyn_params.h"
#include "vocabulary/state_ids.h"

namespace zent {

EnvelopeModSrc::EnvelopeModSrc(const juce::ValueTree& tree, const juce::String& uuid, const ModSynth& synth)
    : IModSrc(uuid, synth), values(synth.get_voice_count()), attack_s(get_source_param(synth, tree, "A")),
      decay_s(get_source_param(synth, tree, "D")), sustain(get_source_param(synth, tree, "S")),
      release_s(get_source_param(synth, tree, "R")), ratio_a(get_source_param(synth, tree, "ratio_a")),
      ratio_dr(get_source_param(synth, tree, "ratio_dr")), amount(get_source_param(synth, tree, "adsr_amt")) {}

void EnvelopeModSrc::begin_voice_block(ModVoice& voice, int) {
    const auto read = [&](const ParamPtr& param) { return param->get_value_for_voice(voice.index); };
    auto& envelope = envelope_of(voice);
    envelope.update(read(attack_s), read(decay_s), read(sustain), read(release_s), read(ratio_a), read(ratio_dr),
                    read(amount));
    values.set(voice.index, static_cast<float>(envelope.output) * envelope.gain);
}

// Reads the level without advancing the envelope, so whoever owns the envelope must have processed
// the block first.
void EnvelopeModSrc::end_voice_block(ModVoice& voice, int) {
    values.set(voice.index, static_cast<float>(envelope_of(voice).output) * amount->get_value_for_voice(voice.index));
}

void ModSrcADSR::set_sample_rate(double sample_rate) {
    for (auto& envelope : envelopes)
        envelope.sample_rate = sample_rate;
}

void ModSrcADSR::on_note_on(ModVoice& voice) {
    EnvelopeModSrc::on_note_on(voice);
    // Gating on leaves the stored value alone, so a reused voice would otherwise offer its last
    // note's level until its next block begins.
    values.set(voice.index, 0.0f);
}

void ModSrcADSR::end_voice_block(ModVoice& voice, int num_samples) {
    // Process first: the base class then stores the level at the block's end rather than at its
    // start.
    envelope_of(voice).process(num_samples);
    EnvelopeModSrc::end_voice_block(voice, num_samples);
}

juce::ValueTree make_main_adsr_tree() {
    return make_node_with_dyn_params(ids::MAIN_ADSR);
}

juce::ValueTree make_adsr_tree() {
    return make_node_with_dyn_params(ids::ADSR);
}

} // namespace zent
