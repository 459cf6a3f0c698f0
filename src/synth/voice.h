#pragma once

#include "modulation/mod_synth.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>

namespace zent {

class Synth;

/// One voice's life: it tells the modulation sources of every note event and block, keeps its own offsets fresh, and
/// frees itself when its amplitude envelope has ended. A subclass adds the sound. Audio thread, unless noted.
class Voice : public juce::MPESynthesiserVoice, public ModVoice {
public:
    explicit Voice(Synth& owner) : synth(owner) {}

    /// Whether it is playing or sounding out. Any thread.
    bool is_sounding() const { return play_state != PlayState::IDLE; }
    /// Ends the current note at the next block, but no note that starts after this call. Any thread.
    void request_reset() { reset_requested = true; }
    /// Called while nothing renders; may allocate.
    virtual void set_sample_rate(double /*rate*/) {}

    juce::MPENote get_note() const override { return getCurrentlyPlayingNote(); }

protected:
    /// The sources and the voice's offsets already know the note.
    virtual void on_note_started() {}
    /// Makes `n` samples of sound, and advances `amp_env` by as many.
    virtual void render(int n) = 0;
    /// The voice was sounding and has become idle.
    virtual void on_cleared() {}

private:
    enum class PlayState { IDLE, PLAYING, RELEASED };

    void noteStarted() override;
    void noteStopped(bool allow_tail_off) override;
    void notePressureChanged() override;
    void notePitchbendChanged() override;
    void noteTimbreChanged() override;
    void noteKeyStateChanged() override;
    void renderNextBlock(juce::AudioBuffer<float>& buffer, int start, int n) override;
    using juce::MPESynthesiserVoice::renderNextBlock;

    void clear_voice();

    Synth& synth;
    std::atomic<PlayState> play_state{PlayState::IDLE};
    std::atomic<bool> reset_requested{false};
};

} // namespace zent
