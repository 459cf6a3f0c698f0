/*
 * Looks up the voices' parameters by id once, at construction, and builds plain structs from their
 * current values whenever asked. Lane settings go through `LaneSetting`, which picks the lane's
 * own handle or the shared one at each read, so a link switch takes effect at the next request.
 * Reads that pass a voice's index carry that voice's modulation; reads of a choice index take no
 * voice.
 */
#include "synth/synth_params.h"

#include "params/lane_params.h"
#include "params/param_registry.h"

#include <cmath>

namespace zent {
namespace {

constexpr float A4_NOTE = 69.0f;
constexpr float A4_HZ = 440.0f;

/// By "fil_mode" choice.
constexpr FilterMode FILTER_MODES[] = {FilterMode::LP_12, FilterMode::LP_24, FilterMode::HP_12,
                                       FilterMode::HP_24, FilterMode::BP_12, FilterMode::BP_24};

// Equal temperament: 12 semitones double the frequency, so note 81 gives 880 Hz and note 57 gives
// 220 Hz. Fractions of a note work too.
float note_to_hz(float note) {
    return A4_HZ * std::exp2((note - A4_NOTE) / 12.0f);
}

// The pan sets the balance of the two channels, and the level scales both. JUCE turns -100 dB and
// less into a gain of 0, so a bus can be fully silent.
StereoGain bus_gain(float level_db, float pan) {
    return pan_gains(pan) * juce::Decibels::decibelsToGain(level_db);
}

} // namespace

// The id must be registered: the reads through a handle do not check for null.
SynthParams::Handle::Handle(const ParamRegistry& params, const juce::String& id) : param(params.get(id)) {
    jassert(param != nullptr);
}

bool SynthParams::Handle::is_on() const {
    return param->get_value01() > 0.5f;
}

SynthParams::LaneSetting::LaneSetting(const ParamRegistry& params, const juce::String& name)
    : linked(params, linked_param_id(name)), is_linked(params, link_switch_id(name)) {
    // In lane order, since `operator[]` indexes by lane.
    for (int lane = 0; lane < NUM_LANES; ++lane)
        own.emplace_back(params, lane_param_id(lane, name));
}

SynthParams::SynthParams(const ParamRegistry& params)
    : grain_size(params, "grain_size"), grain_skew(params, "grain_skew"), grain_density(params, "grain_density"),
      grain_gain(params, "grain_gain"), grain_pan(params, "grain_pan"), pan_jitter(params, "pan_jitter"),
      mono_mode(params, "mono_mode"), start_pos(params, "start_pos"), loop_1(params, "loop_1"),
      loop_2(params, "loop_2"), pos_offset(params, "pos_offset"), pos_jitter(params, "pos_jitter"),
      grain_dir(params, "grain_dir"), cycle_mode(params, "cycle_mode"), cont(params, "cont"), speed(params, "speed"),
      speed_mode(params, "speed_mode"), emit_jitter(params, "emit_jitter"), length_adjust(params, "length_adjust"),
      grain_sync(params, "grain_sync"), pitch(params, "pitch"), transpose(params, "transpose"),
      detune(params, "detune"), pb_range(params, "pb_range"), glide_range(params, "glide_range"),
      out_1(params, "out_1"), out_2(params, "out_2"), pan_1(params, "pan_1"), pan_2(params, "pan_2"),
      cosmo_on(params, "cosmo_on"), cosmo(params, "cosmo"), cosmo_mode(params, "cosmo_mode"),
      fil_mode(params, "fil_mode"), cutoff(params, "cutoff"), reso(params, "reso"), dirt(params, "dirt"),
      crunch(params, "crunch"), crunch_mode(params, "crunch_mode"), comb_pitch(params, "comb_pitch"),
      comb_fb(params, "comb_fb"), comb_wet(params, "comb_wet"), fx_rack_on(params, "fx_rack_on") {
    for (int lane = 0; lane < NUM_LANES; ++lane)
        lane_on.emplace_back(params, lane_on_id(lane));
}

bool SynthParams::is_fx_rack_on() const {
    return fx_rack_on->get_value01() >= 0.5f;
}

bool SynthParams::is_lane_on(int lane) const {
    return lane_on[static_cast<size_t>(lane)].is_on();
}

MonoMode SynthParams::get_mono_mode(int lane) const {
    return static_cast<MonoMode>(mono_mode[lane]->get_choice_index());
}

float SynthParams::get_grain_gain(int lane) const {
    return grain_gain[lane]->get_value();
}

// With `keep_position` set, `GrainPlayer::start_note` ignores the other two values and goes on
// from where the player stands.
LaneStart SynthParams::get_lane_start(int lane, int voice) const {
    return {.keep_position = cont[lane]->get_value_for_voice(voice) == 1.0f,
            .start_pos01 = start_pos[lane]->get_value_for_voice(voice),
            .backward = grain_dir[lane]->get_value_for_voice(voice) != 0.0f};
}

GrainParams SynthParams::get_grain_params(int lane, int voice) const {
    const auto value = [&](const LaneSetting& setting) { return setting[lane]->get_value_for_voice(voice); };
    // A choice is the same for all voices, while the values above bring in the modulation of this
    // one.
    const auto choice = [&](const LaneSetting& setting) { return setting[lane]->get_choice_index(); };
    return {.size_seconds = value(grain_size),
            .skew = value(grain_skew),
            .density = value(grain_density),
            .gain = value(grain_gain),
            .pan = value(grain_pan),
            .pan_jitter = value(pan_jitter),
            .loop_1 = value(loop_1),
            .loop_2 = value(loop_2),
            .pos_offset = value(pos_offset),
            .pos_jitter = value(pos_jitter),
            .speed = value(speed),
            .emit_jitter = value(emit_jitter),
            .speed_mode = static_cast<SpeedMode>(choice(speed_mode)),
            .cycle_mode = static_cast<CycleMode>(choice(cycle_mode)),
            .length_adjust = choice(length_adjust) != 0,
            .sync = choice(grain_sync) != 0};
}

// The wheel and the note's own bend each have a range, and their results add up. With ranges of 2
// and 48, a wheel at 0.5 and a note bend of -0.25 give 1 - 12 = -11 semitones. The ranges are read
// unmodulated, so modulation cannot shift a held bend.
float SynthParams::get_bend_semitones(float pitch_wheel, float note_bend) const {
    return pitch_wheel * pb_range->get_unmodulated_value() + note_bend * glide_range->get_unmodulated_value();
}

// The transposition is rounded after its modulation, so it moves in whole semitones, while the
// pitch glides freely and the detune counts in cents. Note 69 with a transposition of 11.6, no
// pitch and a detune of 50 becomes 69 + 12 + 0.5 = 81.5, about 906 Hz.
float SynthParams::get_lane_frequency_hz(int lane, int voice, float note) const {
    const auto value = [&](const LaneSetting& setting) { return setting[lane]->get_value_for_voice(voice); };
    return note_to_hz(note + std::round(value(transpose)) + value(pitch) + value(detune) / 100.0f);
}

// The comb's pitch counts in octaves from the key: key 57 with a comb pitch of 1 gives note 69, so
// 440 Hz. The filter choice indexes `FILTER_MODES` directly, so a new choice needs an entry there
// at the same place.
ChainParams SynthParams::get_chain_params(int voice, int key) const {
    const auto value = [&](const Handle& handle) { return handle->get_value_for_voice(voice); };
    return {.cosmo_on = cosmo_on.is_on(),
            .cosmo = value(cosmo),
            .cosmo_mode = static_cast<CosmoMode>(cosmo_mode->get_choice_index()),
            .filter_mode = FILTER_MODES[fil_mode->get_choice_index()],
            .cutoff_hz = value(cutoff),
            .resonance01 = value(reso),
            .dirt01 = value(dirt),
            .crunch_mode = static_cast<CrunchMode>(crunch_mode->get_choice_index()),
            .crunch01 = value(crunch),
            .comb_hz = note_to_hz(static_cast<float>(key) + 12.0f * value(comb_pitch)),
            .comb_feedback = value(comb_fb),
            .comb_wet01 = value(comb_wet),
            .bus_1_gain = bus_gain(value(out_1), value(pan_1)),
            .bus_2_gain = bus_gain(value(out_2), value(pan_2))};
}

} // namespace zent
