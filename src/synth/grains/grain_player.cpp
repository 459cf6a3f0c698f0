#include "synth/grains/grain_player.h"

#include <bit>
#include <cmath>
#include <limits>
#include <utility>

namespace zent {
namespace {

/// The note (C3) at which "SAME LEN" leaves the grain size as it is.
constexpr double LENGTH_REFERENCE_HZ = 130.81;
/// Full jitter stretches an interval to 2 times its length, or shrinks it to 0.2 times.
constexpr double EMIT_JITTER_RANGE = 1.8;
/// Above this density the grains get quieter, by `DENSITY_GAIN_FLOOR` over `DENSITY_GAIN_SPAN`.
constexpr float FULL_GAIN_DENSITY = 2.0f;
constexpr float DENSITY_GAIN_FLOOR = 0.02f;
constexpr float DENSITY_GAIN_SPAN = 128.0f;
/// A synced density is cut to this many steps per unit, then rounded up to a power of two.
constexpr float SYNC_DENSITY_STEPS = 512.0f;
constexpr double SYNC_BEATS_AT_DENSITY_1 = 2.0;

/// At least one sample, so that scheduling ends even before a rate is known.
int to_interval(double samples) {
    return static_cast<int>(std::clamp(samples, 1.0, static_cast<double>(std::numeric_limits<int>::max())));
}

/// A grain that runs past an end of the source goes on the way the play position does there.
BoundaryMode boundary_mode(CycleMode mode) {
    switch (mode) {
    case CycleMode::CYCLE:
        return BoundaryMode::WRAP;
    case CycleMode::PING_PONG:
        return BoundaryMode::REFLECT;
    case CycleMode::ONE_SHOT:
        break;
    }
    return BoundaryMode::SILENCE;
}

float window_increment(double flank_samples) {
    return static_cast<float>(1.0 / (flank_samples + 1e-6));
}

} // namespace

GrainPlayer::GrainPlayer(GrainList& voice_grains, bool is_first_of_lane, int lane_index, const Playhead& transport)
    : grains(voice_grains), playhead(transport), is_first(is_first_of_lane), lane(lane_index) {}

void GrainPlayer::start_note(bool keep_position, float start_pos01, bool start_backward) {
    active = sample_set != nullptr;
    if (!active)
        return;

    if (!keep_position) {
        backward = start_backward;
        position_seconds = start_pos01 * sample_set->duration;
    }
    position_seconds = std::clamp(position_seconds, 0.0, sample_set->duration);
    countdown = 0;
    first_grain = true;
    note_cycles = 0.0;
}

void GrainPlayer::schedule(int n) {
    if (sample_set == nullptr || !active)
        return;

    const int interval = to_interval(interval_seconds() * sample_rate + 1.0);
    // A shorter interval takes effect at once. This also cuts short a wait that jitter has stretched.
    countdown = std::min(countdown, interval);

    int offset = 0;
    while (countdown <= n - offset) {
        advance(countdown);
        if (!active)
            return;
        offset += countdown;
        countdown = to_interval(((1.0 - EMIT_JITTER_RANGE * random.nextFloat()) * params.emit_jitter + 1.0) * interval);

        // An extra grain that starts at full level lets the note speak at once.
        if (std::exchange(first_grain, false))
            emit_grain(offset, Grain::WINDOW_TOP);
        emit_grain(offset, Grain::WINDOW_START);
    }
    advance(n - offset);
    countdown -= n - offset;
}

double GrainPlayer::interval_seconds() const {
    if (!params.sync)
        return static_cast<double>(params.size_seconds) / params.density;

    const double density = std::bit_ceil(static_cast<unsigned>(SYNC_DENSITY_STEPS * params.density)) /
                           static_cast<double>(SYNC_DENSITY_STEPS);
    return SYNC_BEATS_AT_DENSITY_1 / density * 60.0 / playhead.bpm.load();
}

void GrainPlayer::advance(int n) {
    // A sound off its stated pitch plays as far off it at every key.
    note_cycles += n * frequency_hz * (sample_set->own_pitch() / sample_set->pitch) / sample_rate;
    note_cycles -= std::floor(note_cycles);

    const double duration = sample_set->duration;
    const double speed = params.speed * (params.speed_mode == SpeedMode::ABS ? duration : 1.0);
    position_seconds += (backward ? -n : n) * speed / sample_rate;

    const double low = std::min(params.loop_1, params.loop_2) * duration;
    const double high = std::max(params.loop_1, params.loop_2) * duration;
    if (backward ? position_seconds <= low : position_seconds >= high) {
        if (params.cycle_mode == CycleMode::ONE_SHOT) {
            active = false;
            return;
        }
        if (params.cycle_mode == CycleMode::PING_PONG)
            backward = !backward;
        position_seconds = backward ? high : low;
    }
    position_seconds = std::clamp(position_seconds, 0.0, duration);
}

void GrainPlayer::emit_grain(int offset, double start_phase) {
    if (grains.is_full())
        return;

    const double seconds = params.size_seconds * (params.length_adjust ? LENGTH_REFERENCE_HZ / frequency_hz : 1.0);
    const double half_length = 0.5 * seconds * sample_rate;
    const StereoGain gain = draw_gain();

    const MonoSample& level = *sample_set->level(sample_set->level_for(frequency_hz));
    const double displacement = (random.nextFloat() - 0.5) * params.pos_jitter + params.pos_offset;
    const double start_seconds =
        in_phase(std::clamp(position_seconds + displacement * sample_set->duration, 0.0, sample_set->duration));

    grains.add_grain(
        {.phase = start_phase,
         .attack_increment = window_increment(half_length * (1.0 + params.skew)),
         .decay_increment = window_increment(half_length * (1.0 - params.skew)),
         .position = start_seconds * level.sample_rate,
         .position_increment = static_cast<float>(frequency_hz * level.speed_rate / (level.pitch * sample_rate)),
         .owner = sample_set,
         .level = &level,
         .gain = gain,
         .boundary_mode = boundary_mode(params.cycle_mode),
         .lane = lane},
        offset);
}

double GrainPlayer::in_phase(double start_seconds) const {
    if (!sample_set->is_periodic())
        return start_seconds;
    const double source_cycles = start_seconds * sample_set->own_pitch();
    double behind = note_cycles - (source_cycles - std::floor(source_cycles));
    behind -= std::round(behind);
    // A start moved past an end of the sound goes a period the other way instead, which keeps it in phase.
    const double period = 1.0 / sample_set->own_pitch();
    const double moved = start_seconds + behind * period;
    if (moved < 0.0 && moved + period <= sample_set->duration)
        return moved + period;
    if (moved > sample_set->duration && moved - period >= 0.0)
        return moved - period;
    return std::clamp(moved, 0.0, sample_set->duration);
}

StereoGain GrainPlayer::draw_gain() {
    float pan = params.pan;
    if (params.pan_jitter > 0.0f)
        pan = std::clamp(pan + (random.nextFloat() - 0.5f) * 2.0f * params.pan_jitter, -1.0f, 1.0f);

    auto gain = pan_gains(pan) * params.gain;
    if (params.split_stereo)
        (is_first ? gain.right : gain.left) = 0.0f;

    const float crowding = std::clamp((params.density - FULL_GAIN_DENSITY) / DENSITY_GAIN_SPAN, 0.0f, 1.0f);
    return gain * std::pow(DENSITY_GAIN_FLOOR, crowding);
}

} // namespace zent
