#pragma once

#include <memory>
#include <span>
#include <vector>

namespace zent {

/// One resolution of a playable sound. Immutable, so any thread may read it.
struct MonoSample {
    /// Shorter sounds are padded with zeros, so that every level has a range to read.
    static constexpr int MIN_LENGTH = 1000;

    /// Copies the samples; those that are not finite become 0. The sound repeats itself at `own_pitch`, in Hz as
    /// `pitch` is; by default at `pitch`.
    MonoSample(std::span<const float> samples, double speed_rate, double pitch, double sample_rate, bool cubic);
    MonoSample(std::span<const float> samples, double speed_rate, double pitch, double sample_rate, bool cubic,
               double own_pitch);

    const float* data() const { return storage.data(); }
    int stored_length() const { return static_cast<int>(storage.size()); }

    /// The padded samples, then guard copies of the last one for the interpolator to reach into.
    const std::vector<float> storage;
    /// The recording's rate, which sets the playback speed on every level.
    const double speed_rate;
    /// The rate of this level's samples: turns seconds into positions.
    const double sample_rate;
    /// The frequency in Hz that plays at speed 1.
    const double pitch;
    /// The last position that may be read.
    const int read_limit;
    /// Read with four-point instead of linear interpolation.
    const bool cubic;
    /// The positions from the first to the last sample that can be heard. The padding, and the near silence in which a
    /// decomposed sound begins and ends, would sound as a gap at every pass of a looping read.
    const int wrap_start;
    const int wrap_length;

    int wrap_end() const { return wrap_start + wrap_length; }

    /// Where a reflecting read turns: within what can be heard, at the first and the last peak or trough of the
    /// sound's strongest partial at its own pitch, where one is plain. A turn there plays that partial on as if there
    /// were none, in phase with the other grains that play the sound; a turn anywhere else sets it back.
    const double turn_start;
    const double turn_end;

    /// Where a read that goes round and round the sound starts over, and how long one round is. A round is a whole
    /// number of periods of the sound's own pitch, so that the seam keeps the phase of a pitched sound: otherwise each
    /// pass shifts it against the other grains that play the sound, and their sum swells and sinks. The last
    /// `crossfade_length` positions of a round fade into those just before its start, so that a sound that is not
    /// quite periodic meets itself without a jump. All lie within what can be heard.
    const double loop_start;
    const double loop_length;
    const double crossfade_length;

    double loop_end() const { return loop_start + loop_length; }
    double crossfade_start() const { return loop_end() - crossfade_length; }

    /// A stretch of positions.
    struct Span {
        int start;
        int length;
    };

    /// Where looping reads start over and turn.
    struct Loop {
        double start;
        double length;
        double crossfade_length;
        double turn_start;
        double turn_end;
    };

private:
    MonoSample(std::span<const float> samples, double speed_rate, double pitch, double sample_rate, bool cubic,
               double own_pitch, Span heard);
    MonoSample(std::span<const float> samples, double speed_rate, double pitch, double sample_rate, bool cubic,
               Span heard, Loop loop);
};

/// A sound at several resolutions, each an octave above the last, so that high notes play without aliasing.
/// Built off the audio thread and only read afterwards.
class MultiMonoSample {
public:
    /// A level serves notes up to this many times its pitch.
    static constexpr double MARGIN = 1.4;

    /// An unusable rate or pitch is replaced by its fallback, and samples that are not finite by 0.
    MultiMonoSample(std::span<const float> samples, double sample_rate, double reference_pitch, int level_count);

    /// The index of the level that plays a note of this frequency.
    int level_for(double frequency_hz) const;

    int num_levels() const { return static_cast<int>(levels.size()); }
    const std::shared_ptr<const MonoSample>& level(int index) const { return levels[static_cast<size_t>(index)]; }

    /// In seconds, without the padding.
    const double duration;
    /// The frequency in Hz at which the sound plays as recorded: the stated pitch, which a note plays at its key.
    const double pitch;
    /// The frequency in Hz at which the sound repeats itself, measured finely within some 60 cents of `pitch`: a
    /// recording is seldom exactly on its stated pitch. `pitch` where the sound does not repeat itself near it.
    double own_pitch() const { return own_pitch_hz; }
    /// The sound is one harmonic note of `own_pitch`: it repeats itself after a period, and nearly all of its power
    /// lies on the harmonics; noise, a chord, a drum or a loop does not. Only the grains of such a sound are worth
    /// starting in phase with the note they play.
    bool is_periodic() const { return periodic; }

private:
    void build_levels(std::span<const float> samples, double sample_rate, int level_count);

    std::vector<std::shared_ptr<const MonoSample>> levels;
    double own_pitch_hz = 0.0;
    bool periodic = false;
};

} // namespace zent
