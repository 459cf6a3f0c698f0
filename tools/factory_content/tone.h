#pragma once

#include "core/stereo_samples.h"

namespace zent::factory {

/// A source sound: harmonics whose levels change over time.
struct Tone {
    double pitch_hz;
    double seconds;
    int num_harmonics;
    double (*level)(int harmonic, double time01); ///< The fundamental is harmonic 1.
    double drift_cents = 0.0;                     ///< How far each overtone wanders about its pitch.
    double stretch = 0.0;                         ///< Sharpens the overtones, as in a stiff string.
    bool stereo = false;
};

/// The same samples for the same tone.
StereoSamples synthesise(const Tone& tone);

} // namespace zent::factory
