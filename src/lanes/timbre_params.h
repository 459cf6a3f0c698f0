#pragma once

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

namespace zent {

/// How a lane's homogenized version departs from its source. The defaults are the neutral timbre.
struct TimbreParams {
    int header = 0;          ///< Not stored. Keeps the record's address apart from that of its first field.
    double straighten = 0.0; ///< Pulls the strongest partials onto harmonics of the source's pitch.
    double detail = 1.0;     ///< The share of the partials' summed magnitude that stays tonal.
    double noise = 0.0;      ///< Spreads a wide band of noise around every partial.
    double organic = 0.0;    ///< The share of each tonal partial that becomes a narrow band of noise.

    TimbreParams() = default;
    TimbreParams(double straighten_amount, double detail_amount, double noise_amount, double organic_amount)
        : straighten(straighten_amount), detail(detail_amount), noise(noise_amount), organic(organic_amount) {}

    bool operator==(const TimbreParams&) const = default;

    /// The timbre at a place on the flower. Both coordinates run from -0.5 to 0.5; the centre is neutral.
    static TimbreParams from_position(float u, float v);
    static float distance(const TimbreParams& a, const TimbreParams& b);

    /// How far the timbre is from neutral, 0..1.
    float strength() const;
    /// The colour in which a lane of this timbre is drawn. Always opaque.
    juce::Colour tint_colour(juce::Colour base) const;
    /// A copy in which every value that is not finite in single precision is 0.
    TimbreParams finite() const;

    void write_aggregate(juce::var& aggregate) const;
    void read_aggregate(const juce::var& aggregate);
};

} // namespace zent
