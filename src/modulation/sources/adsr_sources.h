#pragma once

#include <vector>

#include "modulation/mod_src.h"
#include "modulation/sources/source_params.h"
#include "modulation/voice_values.h"

namespace zent {

/// A source that gates one envelope per voice and offers its level, times "adsr_amt", once per block.
class EnvelopeModSrc : public IModSrc {
public:
    EnvelopeModSrc(const juce::ValueTree& tree, const juce::String& uuid, const ModSynth& synth);

    void on_note_on(ModVoice& voice) override { envelope_of(voice).gate_on(); }
    void on_note_off(ModVoice& voice) override { envelope_of(voice).gate_off(); }
    void on_voice_reset(ModVoice& voice) override { envelope_of(voice).reset(); }
    void begin_voice_block(ModVoice& voice, int num_samples) override;
    void end_voice_block(ModVoice& voice, int num_samples) override;

    float value_for_voice(int voice_index) const override { return values.get(voice_index); }
    float global_value() const override { return max_over_active_voices(); }
    bool is_bipolar() const override { return false; }

protected:
    virtual AnalogADSR& envelope_of(ModVoice& voice) = 0;

    VoiceValues values;

private:
    ParamPtr attack_s, decay_s, sustain, release_s, ratio_a, ratio_dr, amount;
};

/// The main envelope: it drives the amplitude envelope of each voice, which the voice itself advances.
class ModSrcMainADSR final : public EnvelopeModSrc {
public:
    using EnvelopeModSrc::EnvelopeModSrc;

private:
    AnalogADSR& envelope_of(ModVoice& voice) override { return voice.amp_env; }
};

/// A free envelope.
class ModSrcADSR final : public EnvelopeModSrc {
public:
    using EnvelopeModSrc::EnvelopeModSrc;

    void set_sample_rate(double sample_rate) override;
    void on_note_on(ModVoice& voice) override;
    void end_voice_block(ModVoice& voice, int num_samples) override;

private:
    AnalogADSR& envelope_of(ModVoice& voice) override { return envelopes[static_cast<size_t>(voice.index)]; }

    std::vector<AnalogADSR> envelopes = std::vector<AnalogADSR>(static_cast<size_t>(synth.get_voice_count()));
};

juce::ValueTree make_main_adsr_tree();
juce::ValueTree make_adsr_tree();

} // namespace zent
