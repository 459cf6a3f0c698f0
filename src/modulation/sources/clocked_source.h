#pragma once

#include <cmath>

#include "modulation/mod_src.h"
#include "modulation/sources/tempo_follower.h"
#include "modulation/voice_values.h"

namespace zent {

/// A source that runs through "rate" times "factor" cycles per minute, and can follow the host's tempo.
///
/// Its state is kept in slots: one for each voice, advanced while that voice renders, and a shared one, advanced in
/// every block. The "per_voice" switch says which are in use; the others stay as they are.
class ClockedModSrc : public IModSrc {
public:
    ClockedModSrc(const juce::ValueTree& tree, const juce::String& uuid, const ModSynth& synth);

    void init() override { tempo_follower.start(); }
    void retire() override { tempo_follower.stop(); }
    void set_sample_rate(double sample_rate) override { seconds_per_sample = 1.0 / sample_rate; }
    void process_block(int num_samples) override;
    void begin_voice_block(ModVoice& voice, int num_samples) override;

    float value_for_voice(int voice_index) const override;
    float global_value() const override;

protected:
    /// Moves a slot on and stores its level.
    virtual void advance(int slot, int num_samples) = 0;

    bool is_per_voice() const { return is_switched_on(*per_voice); }
    int slot_of(int voice_index) const { return is_per_voice() ? voice_index : shared_slot; }
    size_t num_slots() const { return static_cast<size_t>(shared_slot) + 1; }

    /// A parameter with the modulation of the slot's voice, or with the global modulation for the shared slot.
    float read(const PluginParam& param, int slot) const {
        return slot == shared_slot ? param.get_value() : param.get_value_for_voice(slot);
    }

    /// Both are 0 while the sample rate is unknown.
    double seconds_in(int num_samples) const { return num_samples * seconds_per_sample; }
    double cycles_in(int slot, int num_samples) const;

    /// A fast clock passes more than one cycle in a block.
    static double wrap(double phase) { return phase - std::floor(phase); }

    const int shared_slot;
    VoiceValues levels; ///< Of each slot, before the amount.
    SourceAmount amount;

private:
    ParamPtr rate, factor, per_voice;
    TempoFollower tempo_follower;
    double seconds_per_sample = 0.0;
};

} // namespace zent
