#pragma once

#include "core/playhead.h"
#include "synth/grains/grain_list.h"

#include <juce_core/juce_core.h>

namespace zent {

/// In the order of the "cycle_mode" choices.
enum class CycleMode { CYCLE, PING_PONG, ONE_SHOT };

/// In the order of the "speed_mode" choices: speed 1 is real time, or one pass through the source each second.
enum class SpeedMode { REL, ABS };

/// A lane's settings for one voice and one block. Positions are fractions of the source's duration.
struct GrainParams {
    float size_seconds = 0.15f;
    /// -1 to 1, exclusive: the higher, the more of the grain is spent rising.
    float skew = 0.0f;
    /// How many grains overlap.
    float density = 2.0f;
    float gain = 1.0f;
    float pan = 0.0f;
    float pan_jitter = 0.0f;
    /// The ends of the loop, in either order.
    float loop_1 = 0.0f;
    float loop_2 = 1.0f;
    float pos_offset = 0.0f;
    float pos_jitter = 0.0f;
    float speed = 1.0f;
    float emit_jitter = 0.0f;
    SpeedMode speed_mode = SpeedMode::REL;
    CycleMode cycle_mode = CycleMode::CYCLE;
    /// Grains shorten as the note rises, so that they cover the same stretch of the source.
    bool length_adjust = true;
    /// The interval follows the host's tempo.
    bool sync = false;
    /// Each of the lane's two players feeds only its own channel.
    bool split_stereo = false;
};

/// Moves a play position through one channel of a lane's source, and starts grains there. Audio thread.
class GrainPlayer {
public:
    /// The first player of a lane plays the left or only channel, the second the right one.
    GrainPlayer(GrainList& grains, bool is_first, int lane, const Playhead& playhead);

    void set_sample_rate(double rate) { sample_rate = rate; }

    /// A player without samples at this moment stays silent for the whole note.
    void start_note(bool keep_position, float start_pos01, bool start_backward);

    /// Adds the grains that start in the next `n` samples to the list.
    void schedule(int n);

    bool is_active() const { return active; }
    double get_position_seconds() const { return position_seconds; }

    /// The voice sets these three between blocks.
    std::shared_ptr<const MultiMonoSample> sample_set;
    GrainParams params;
    double frequency_hz = 120.0;

    /// Draws all the jitter.
    juce::Random random;

private:
    double interval_seconds() const;
    void advance(int n);
    void emit_grain(int offset, double start_phase);
    StereoGain draw_gain();
    /// The nearest start, less than half a period of the sound's own pitch away, at which the grain plays the sound in
    /// phase with the note. Grains that meet out of phase cancel: where a high note is little more than its
    /// fundamental, the sum of a few grains falls into holes 20 to 30 dB deep whenever two of them meet. The grains of
    /// a sound that is not one harmonic note start where they fall: moved, they would comb it at the note's pitch.
    double in_phase(double start_seconds) const;

    GrainList& grains;
    const Playhead& playhead;
    const bool is_first;
    const int lane;

    double sample_rate = -1.0;
    double position_seconds = 0.0;
    int countdown = 0;
    bool backward = false;
    bool active = false;
    bool first_grain = false;
    /// The phase of the note as the sound plays it, since the note started, in cycles from 0 to 1.
    double note_cycles = 0.0;
};

} // namespace zent
