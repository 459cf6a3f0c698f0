#include "params/param_range.h"

#include <algorithm>
#include <cmath>

namespace zent {
namespace {

/// Works in double precision, so that each direction rounds only once.
struct SkewedMapping {
    double min;
    double span;
    double skew;

    float to_value(float value01) const {
        // Written so that NaN lands on the minimum.
        const double position = value01 > 0.0f ? std::min(value01, 1.0f) : 0.0f;
        return static_cast<float>(min + span * (skew == 1.0 ? position : std::pow(position, 1.0 / skew)));
    }

    float to_position(float value) const {
        const double proportion = value > min ? std::min((value - min) / span, 1.0) : 0.0;
        const double exact = skew == 1.0 ? proportion : std::pow(proportion, skew);
        const auto nearest = static_cast<float>(exact);
        if (to_value(nearest) == value)
            return nearest;

        // If any position gives this value, one of the two floats around the exact position does.
        const float other = std::nextafter(nearest, exact > nearest ? 1.0f : 0.0f);
        return to_value(other) == value ? other : nearest;
    }
};

} // namespace

juce::NormalisableRange<float> make_param_range(float min, float max, float centre) {
    const double span = static_cast<double>(max) - min;
    const SkewedMapping mapping{min, span, std::log(0.5) / std::log((static_cast<double>(centre) - min) / span)};

    juce::NormalisableRange<float> range(
        min, max, [mapping](float, float, float value01) { return mapping.to_value(value01); },
        [mapping](float, float, float value) { return mapping.to_position(value); });

    // The functions above ignore it, but whoever copies the range field by field needs it.
    range.skew = static_cast<float>(mapping.skew);
    return range;
}

float limit_stored_value(double stored, const juce::NormalisableRange<float>& range, float fallback) {
    return std::isfinite(stored) ? static_cast<float>(std::clamp<double>(stored, range.start, range.end)) : fallback;
}

} // namespace zent
