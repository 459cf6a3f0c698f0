#include "synth/voice.h"

#include "modulation/mod_src_provider.h"
#include "params/param_registry.h"
#include "synth/synth.h"

namespace zent {

void Voice::noteStarted() {
    // A request from before this note was meant for an earlier one, which has left nothing to reset.
    reset_requested = false;
    play_state = PlayState::PLAYING;
    ++synth.active_voices;
    midi_channel = currentlyPlayingNote.midiChannel;

    synth.get_provider().on_note_on(*this);
    synth.get_params().update_voice_modulation(index);
    on_note_started();
}

void Voice::noteStopped(bool allow_tail_off) {
    if (play_state == PlayState::PLAYING) {
        synth.get_provider().on_note_off(*this);
        // The main envelope source does this too, but during a load there is briefly none, and the note would hang.
        amp_env.gate_off();
        play_state = PlayState::RELEASED;
    }
    if (!allow_tail_off)
        clear_voice();
}

void Voice::notePressureChanged() {
    synth.get_provider().on_pressure(*this);
}

void Voice::notePitchbendChanged() {
    synth.get_provider().on_pitchbend(*this);
}

void Voice::noteTimbreChanged() {
    synth.get_provider().on_timbre(*this);
}

void Voice::noteKeyStateChanged() {
    synth.get_provider().on_key_state(*this);
}

void Voice::renderNextBlock(juce::AudioBuffer<float>&, int, int n) {
    synth.get_provider().begin_voice_block(*this, n);
    synth.get_params().tick_voice_modulation(index, n);
    // A reset block is framed like any other, so that a source sees every begin matched by an end.
    if (reset_requested)
        clear_voice();
    else
        render(n);
    synth.get_provider().end_voice_block(*this, n);

    if (amp_env.is_idle())
        clear_voice();
}

void Voice::clear_voice() {
    clearCurrentNote();
    if (play_state.exchange(PlayState::IDLE) == PlayState::IDLE)
        return;

    --synth.active_voices;
    amp_env.reset();
    synth.get_provider().on_voice_reset(*this);
    on_cleared();
}

} // namespace zent
