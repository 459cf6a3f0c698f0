#pragma once

#include <atomic>
#include <cstdint>

#include "modulation/mod_synth.h"
#include "params/mod_value_offsets.h"

namespace zent {

/// Samples rendered since the provider was made.
using SampleClock = std::atomic<std::int64_t>;

/// A modulation source: it hears what happens on the synth and its voices, and answers with a value for each voice and
/// a global one. Unipolar values lie in 0..1 and bipolar ones in -1..1, times the source's amount.
///
/// Events arrive on the audio thread. The value queries and `is_bipolar` are safe on any thread.
class IModSrc : public IModValueSource {
public:
    IModSrc(juce::String uuid, const ModSynth& synth) : uuid(std::move(uuid)), synth(synth) {}

    /// Once, after construction. Message thread.
    virtual void init() {}

    /// When the source joins the provider. Message thread.
    virtual void set_clock(const SampleClock* sample_counter) { clock = sample_counter; }

    /// When the source leaves the provider. It stops its timers and handlers here, because the audio thread and the
    /// release pool keep it alive a while longer. Message thread.
    virtual void retire() {}

    /// Never while the audio thread is in this source.
    virtual void set_sample_rate(double /*sample_rate*/) {}

    virtual void on_note_on(ModVoice&) {}
    virtual void on_note_off(ModVoice&) {}
    virtual void on_voice_reset(ModVoice&) {}
    virtual void on_pressure(ModVoice&) {}
    virtual void on_pitchbend(ModVoice&) {}
    virtual void on_timbre(ModVoice&) {}
    virtual void on_key_state(ModVoice&) {}
    virtual void on_controller(int /*channel*/, int /*controller*/, int /*value*/) {}

    /// The bend of MIDI channel 1, -1..1.
    virtual void on_pitch_wheel(float /*value*/) {}

    /// A sub-block is `process_block`, then the two voice calls around each sounding voice, then `end_block`.
    virtual void process_block(int /*num_samples*/) {}
    virtual void begin_voice_block(ModVoice&, int /*num_samples*/) {}
    virtual void end_voice_block(ModVoice&, int /*num_samples*/) {}
    virtual void end_block(int /*num_samples*/) {}

    /// Unless overridden, both are a slow sine of the clock.
    float value_for_voice(int voice_index) const override;
    float global_value() const override;
    virtual bool is_bipolar() const { return true; }

    const juce::String uuid; ///< The object id of the source's tree.

protected:
    /// The largest value of a sounding voice, and at least 0.
    float max_over_active_voices() const;

    /// The value of a sounding voice that lies furthest from 0, with its sign; 0 in silence.
    float extreme_over_active_voices() const;

    const ModSynth& synth;
    const SampleClock* clock = nullptr;
};

} // namespace zent
