/*
 * Advances either the voices' slots or the shared one, as the "per_voice" switch says, and scales
 * the stored level by the amount when it is read.
 */
#include "modulation/sources/clocked_source.h"

namespace zent {

// With 8 voices, slots 0 to 7 belong to them and slot 8 is shared, hence the extra level.
ClockedModSrc::ClockedModSrc(const juce::ValueTree& tree, const juce::String& uuid, const ModSynth& synth)
    : IModSrc(uuid, synth), shared_slot(synth.get_voice_count()), levels(shared_slot + 1), amount(synth, tree),
      rate(get_source_param(synth, tree, "rate")), factor(get_source_param(synth, tree, "factor")),
      per_voice(get_source_param(synth, tree, "per_voice")),
      tempo_follower(synth, rate, get_source_param(synth, tree, "sync_on")) {}

void ClockedModSrc::process_block(int num_samples) {
    if (!is_per_voice())
        advance(shared_slot, num_samples);
}

void ClockedModSrc::begin_voice_block(ModVoice& voice, int num_samples) {
    if (is_per_voice())
        advance(voice.index, num_samples);
}

float ClockedModSrc::value_for_voice(int voice_index) const {
    return levels.get(slot_of(voice_index)) * amount.for_voice(voice_index);
}

float ClockedModSrc::global_value() const {
    return is_per_voice() ? extreme_over_active_voices() : levels.get(shared_slot) * amount.global();
}

// At rate 120 and factor 0.5, 480 samples at 48 kHz last 0.01 s and give 0.01 cycles.
double ClockedModSrc::cycles_in(int slot, int num_samples) const {
    const float cycles_per_minute = read(*rate, slot) * factor->get_unmodulated_value();
    return cycles_per_minute / 60.0 * seconds_in(num_samples);
}

} // namespace zent
