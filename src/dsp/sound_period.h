#pragma once

#include <span>

namespace zent {

/// How a sound repeats itself near the pitch it is said to have. Few recordings lie exactly on a semitone: a note a few
/// cents off its stated pitch drifts against it by a whole period within a few hundred of them.
struct SoundPeriod {
    /// In samples: the sound's own period, measured to a small fraction of a sample, from its fundamental where that
    /// is plain; that of the stated pitch where the sound does not repeat itself near it.
    double samples = 0.0;
    /// How alike the sound is to itself one period later, from -1 to 1.
    double similarity = 0.0;
    /// Whether the sound is one harmonic note of that period: nearly all of its power lies on the harmonics of the
    /// period's pitch. A chord repeats itself nearly as well at the period of its lowest note, but the notes that are
    /// no harmonics of it lie between them; noise, a drum or a loop of drums lies everywhere.
    bool is_one_note = false;
};

/// Looks for the period within some 60 cents of that of `pitch_hz`. The samples are finite.
SoundPeriod measure_period(std::span<const float> samples, double sample_rate, double pitch_hz);

} // namespace zent
