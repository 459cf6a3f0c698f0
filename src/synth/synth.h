#pragma once

#include "core/playhead.h"
#include "dsp/audio_buffers.h"
#include "modulation/mod_synth.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

namespace zent {

class ModSrcProvider;
class Voice;

/// JUCE's MPE synthesiser, tied to the modulation system: it numbers the voices, passes controllers and the pitch wheel
/// to the sources, and frames every sub-block with their calls. It steals no voices. A subclass adds the sound.
///
/// `render` belongs to the audio thread. `set_sample_rate` and `reset` come from the host while nothing renders.
class Synth : public juce::MPESynthesiser, public ModSynth {
public:
    static constexpr int MASTER_CHANNEL = 1;

    Synth(int voice_count, std::shared_ptr<ModSrcProvider> provider, std::shared_ptr<ParamRegistry> params,
          std::shared_ptr<const Playhead> playhead);

    /// All `voice_count` voices are added before anything else is called.
    void add_voice(std::unique_ptr<Voice> voice);

    /// A new rate stops every voice at once; the same rate again changes nothing.
    void set_sample_rate(double rate);
    /// Replaces the first `n` samples of `out`, at most `MAX_BLOCK_SIZE`.
    void render(StereoBuffer& out, const juce::MidiBuffer& midi, int n);
    /// Stops every voice at once.
    void reset();

    /// Ends the notes that sound now, at their next block, and spares any that start later. Any thread.
    void request_voice_resets();
    /// The panic: silences the voices and whatever rings after them. Message thread.
    virtual void reset_all() { request_voice_resets(); }

    /// The bend of the master channel, -1 to 1. Audio thread.
    float get_pitch_wheel() const { return pitch_bends[MASTER_CHANNEL]; }
    /// How many voices are playing or sounding out. Any thread.
    int get_active_voices() const { return active_voices; }
    ModSrcProvider& get_provider() const { return *provider; }
    const Playhead& get_playhead() const { return *playhead; }

    int get_voice_count() const override { return voice_count; }
    bool is_voice_sounding(int voice_index) const override;
    float get_pitch_bend(int midi_channel) const override;
    double get_bpm() const override { return playhead->bpm; }
    ParamRegistry& get_params() const override { return *params; }

protected:
    virtual void sample_rate_changed(double /*rate*/) {}
    /// Once in each `render`.
    virtual void before_render(int /*n*/) {}
    /// Around the voices in each sub-block; JUCE cuts a block at its MIDI events.
    virtual void before_voices(int /*n*/) {}
    virtual void after_voices(StereoBuffer& /*out*/, int /*n*/) {}

private:
    friend class Voice; // Counts itself in `active_voices`.

    void handleMidiEvent(const juce::MidiMessage& message) override;
    void handleController(int midi_channel, int controller, int value) override;
    void renderNextSubBlock(juce::AudioBuffer<float>& buffer, int start, int n) override;
    using juce::MPESynthesiser::renderNextSubBlock;

    const int voice_count;
    const std::shared_ptr<ModSrcProvider> provider;
    const std::shared_ptr<ParamRegistry> params;
    const std::shared_ptr<const Playhead> playhead;

    /// JUCE owns them. This list needs no lock, since it is complete before other threads look.
    std::vector<Voice*> voices_by_index;
    std::atomic<int> active_voices{0};
    /// By MIDI channel, 1 to 16. A channel's bend outlives its note.
    std::array<float, 17> pitch_bends{};
    double last_sample_rate = -1.0;
};

} // namespace zent
