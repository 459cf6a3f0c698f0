/*
 * Turns a position into four timbre amounts, and derives from such amounts a distance, a strength
 * and a display colour. Neutral is a detail of 1 with the other three at 0. Strength and colour
 * start from `finite`, which keeps NaN and infinity out of their arithmetic.
 */
#include "lanes/timbre_params.h"

#include <algorithm>
#include <cmath>

namespace zent {
namespace {

float limit01(float x) {
    return std::clamp(x, 0.0f, 1.0f);
}

juce::uint8 to_channel(double value) {
    return static_cast<juce::uint8>(std::clamp(value, 0.0, 255.0));
}

} // namespace

TimbreParams TimbreParams::from_position(float u, float v) {
    u = std::clamp(u, -0.5f, 0.5f);
    v = std::clamp(v, -0.5f, 0.5f);
    // At v = 0.25 straighten is 0.6^0.2, about 0.90, and detail stays 1; at v = -0.25 detail is 1
    // - 0.6^2 = 0.64 and straighten is 0. Noise and organic split u in the same way.
    return {std::pow(limit01(2.4f * v), 0.2f), 1.0 - std::pow(limit01(-2.4f * v), 2.0f), limit01(2.0f * u),
            std::pow(limit01(-3.0f * u), 4.0f)};
}

float TimbreParams::distance(const TimbreParams& a, const TimbreParams& b) {
    const auto squared = [](double difference) { return static_cast<float>(difference * difference); };
    return std::sqrt(squared(a.organic - b.organic) + squared(a.detail - b.detail) +
                     squared(a.straighten - b.straighten) + squared(a.noise - b.noise));
}

// A detail of 0.8 with a noise of 0.1 deviates by 0.3 and gives 0.6; from a deviation of 0.5 on,
// the result is 1.
float TimbreParams::strength() const {
    const TimbreParams timbre = finite();
    const float deviation = std::abs(static_cast<float>(timbre.straighten)) +
                            std::abs(1.0f - static_cast<float>(timbre.detail)) +
                            std::abs(static_cast<float>(timbre.noise)) + std::abs(static_cast<float>(timbre.organic));
    return limit01(2.0f * deviation);
}

juce::Colour TimbreParams::tint_colour(juce::Colour base) const {
    TimbreParams timbre = finite();
    // A negative detail would make the square root below NaN.
    timbre.detail = std::max(timbre.detail, 0.0);

    // Less detail turns the colour colder; noise washes it out.
    const float blue_gain = 2.0f - std::sqrt(static_cast<float>(timbre.detail));
    const double red_gain = 0.8f * timbre.detail + 0.2f;
    const double saturation_gain =
        2.2 - timbre.detail - 1.7 * timbre.noise - 0.3 * timbre.organic + 0.3 * timbre.straighten;

    const juce::Colour shifted(to_channel(red_gain * base.getRed()), base.getGreen(),
                               to_channel(blue_gain * base.getBlue()));
    return shifted.withMultipliedSaturation(static_cast<float>(std::clamp(saturation_gain, 0.1, 3.0)));
}

TimbreParams TimbreParams::finite() const {
    // 1e300 is finite as a double but not as a float, so it becomes 0.
    const auto or_zero = [](double value) { return std::isfinite(static_cast<float>(value)) ? value : 0.0; };
    return {or_zero(straighten), or_zero(detail), or_zero(noise), or_zero(organic)};
}

} // namespace zent
