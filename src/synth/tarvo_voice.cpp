/*
 * Plays one note with a left and a right grain player for each lane, all feeding one grain list
 * that is rendered to a scratch buffer and sent through the chain. A note start takes the samples,
 * then starts the players and the chain. Each block schedules new grains before it renders the
 * list, so that they can sound in the same block.
 */
#include "synth/tarvo_voice.h"

#include "synth/synth_params.h"
#include "synth/tarvo_synth.h"

namespace zent {

TarvoVoice::TarvoVoice(TarvoSynth& owner) : Voice(owner), tarvo(owner) {
    const auto& playhead = owner.get_playhead();
    // All players are given the same list, so `MAX_GRAINS` is a limit for the whole voice and not
    // for each lane.
    for (int lane = 0; lane < NUM_LANES; ++lane)
        lanes.push_back({lane, GrainPlayer(grains, true, lane, playhead), GrainPlayer(grains, false, lane, playhead)});
}

void TarvoVoice::set_sample_rate(double rate) {
    for (auto& [lane, left, right] : lanes) {
        left.set_sample_rate(rate);
        right.set_sample_rate(rate);
    }
    chain.set_sample_rate(rate);
}

void TarvoVoice::on_note_started() {
    // `on_cleared` has emptied the players, so they need their samples back before they start.
    take_lane_sources();
    lane_refresh.restart();
    for (auto& [lane, left, right] : lanes) {
        const auto start = tarvo.get_synth_params().get_lane_start(lane, index);
        left.start_note(start.keep_position, start.start_pos01, start.backward);
        right.start_note(start.keep_position, start.start_pos01, start.backward);
    }
    chain.start_note(get_chain_params());
}

void TarvoVoice::render(int n) {
    // Lets a held note pick up samples that were replaced after it began.
    if (lane_refresh.tick(n))
        take_lane_sources();
    render_lanes(n);

    // The chain works in place, so the buffer still holds the last block's processed signal.
    scratch.clear(n);
    grains.render(scratch.left.data, scratch.right.data, n);
    chain.process(get_chain_params(), scratch, amp_env, *tarvo.bus_1, *tarvo.bus_2, n);
}

// An idle voice lets go of the samples, or it would keep a replaced source in memory until its next note.
void TarvoVoice::on_cleared() {
    grains.clear();
    for (auto& [lane, left, right] : lanes)
        left.sample_set = right.sample_set = nullptr;
}

void TarvoVoice::take_lane_sources() {
    for (auto& [lane, left, right] : lanes) {
        left.sample_set = tarvo.get_lane_samples(lane).left;
        right.sample_set = tarvo.get_lane_samples(lane).right;
    }
}

void TarvoVoice::render_lanes(int n) {
    const auto& params = tarvo.get_synth_params();
    // A fractional note number: note 60 bent up by half a semitone gives 60.5.
    const float note = static_cast<float>(currentlyPlayingNote.initialNote) +
                       params.get_bend_semitones(tarvo.get_pitch_wheel(), tarvo.get_pitch_bend(midi_channel));

    for (auto& [lane, left, right] : lanes) {
        // An idle lane only gets no new grains; those already in the list are still rendered.
        if (!params.is_lane_on(lane))
            continue;

        const bool is_stereo = tarvo.get_lane_samples(lane).right != nullptr;
        // Without right samples the mode is forced to `MONO_L`, so that just the left player
        // schedules. In `STEREO` both do.
        const auto mode = is_stereo ? params.get_mono_mode(lane) : MonoMode::MONO_L;
        left.params = params.get_grain_params(lane, index);
        left.params.split_stereo = mode == MonoMode::STEREO;
        right.params = left.params;
        left.frequency_hz = right.frequency_hz = params.get_lane_frequency_hz(lane, index, note);

        if (mode != MonoMode::MONO_R)
            left.schedule(n);
        if (mode != MonoMode::MONO_L)
            right.schedule(n);
    }
}

ChainParams TarvoVoice::get_chain_params() const {
    // The note is passed without its bend, unlike the one behind the lanes' frequency.
    return tarvo.get_synth_params().get_chain_params(index, currentlyPlayingNote.initialNote);
}

} // namespace zent
