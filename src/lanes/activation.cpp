/*
 * Holds a loudness curve as an array of values together with an interpolation table made from
 * them. The methods here that change the values rebuild the table as their last step, and
 * `value_at` reads the table alone, so a direct write to `values` stays unheard until
 * `update_lookup` runs. Drawing works on a copy and returns a new curve, while summarising samples
 * the curve through `value_at`.
 */
#include "lanes/activation.h"

#include "core/array_helpers.h"

#include <algorithm>
#include <cmath>

namespace zent {
namespace {

/// A curve is resampled to this many values before it is drawn into.
constexpr int DRAWING_RESOLUTION = 1000;

/// NaN becomes 0.
float limit01(float x) {
    return x > 0.0f ? std::min(x, 1.0f) : 0.0f;
}

} // namespace

void ActivationSummary::add(float peak, float position, float mean) {
    // Tested before the segment is added below, so that the first one sets the maximum whatever
    // `max_peak` held.
    if (segments.isEmpty() || peak > max_peak)
        max_peak = peak;
    if (segments.isEmpty() || mean > max_mean)
        max_mean = mean;
    segments.add({peak, position, mean});
}

Activation::Activation() {
    update_lookup();
}

Activation::Activation(const juce::Array<float>& new_values) {
    set_values(new_values);
}

void Activation::update_lookup() {
    // The floor is taken in single precision, so a point can hold the value before its own. Stored sounds rely on it.
    const auto step = [this](float x) {
        // With 3 values, x = 0.5 gives index 1. An empty array gives index 0 or -1, for which
        // juce::Array returns 0.
        const float value = values[static_cast<int>(std::floor(static_cast<float>(values.size() - 1) * x))];
        return std::isfinite(value) ? value : 0.0f;
    };
    // A single value fills both points and gives a flat curve, as interpolation needs two ends.
    const auto num_points = static_cast<size_t>(std::max(values.size(), 2));
    lookup = std::make_shared<juce::dsp::LookupTableTransform<float>>(step, 0.0f, 1.0f, num_points);
}

void Activation::set_values(const juce::Array<float>& new_values) {
    values = new_values;
    // NaN passes through here, since comparing with it is false; the table then reads it as 0.
    for (float& value : values)
        value = std::max(value, 0.0f);
    update_lookup();
}

void Activation::normalize() {
    normalize_peak(values);
    update_lookup();
}

float Activation::value_at(float x) const {
    return lookup->processSample(limit01(x));
}

float Activation::max_value() const {
    // Reads the values and not the table, so it does not depend on `update_lookup`.
    return juce::FloatVectorOperations::findMinAndMax(values.begin(), values.size()).getEnd();
}

bool Activation::is_default() const {
    return values.size() == 2 && values[0] == 0.0f && values[1] == 0.0f;
}

Activation Activation::with_segment(float x0, float y0, float x1, float y1) const {
    x0 = limit01(x0);
    x1 = limit01(x1);

    auto drawn = values;
    if (drawn.size() < DRAWING_RESOLUTION) {
        drawn.resize(DRAWING_RESOLUTION);
        // Dividing by 999 puts the first point at 0 and the last at 1. Curves that already have
        // 1000 values or more keep their own resolution.
        for (int i = 0; i < DRAWING_RESOLUTION; ++i)
            drawn.set(i, value_at(static_cast<float>(i) / (DRAWING_RESOLUTION - 1)));
    }

    const auto last = static_cast<float>(drawn.size() - 1);
    const auto first_index = static_cast<int>(last * x0);
    // A line without width would divide by zero below; it sets one point instead, and the loop
    // does not run.
    if (x0 == x1)
        drawn.set(first_index, limit01(y1));
    // The end index is left out. With 1000 points, 0.25 to 0.5 sets 249 to 498. Point 249 lies
    // just before x0, so a line from 0 to 1 gives it about -0.003, which the constructor raises to
    // 0.
    for (int i = first_index; i < static_cast<int>(last * x1); ++i)
        drawn.set(i, (static_cast<float>(i) / last - x0) * (y1 - y0) / (x1 - x0) + y0);
    return Activation(drawn);
}

ActivationSummary Activation::summarize(int num_segments, int samples_per_segment) const {
    num_segments = std::max(num_segments, 2);
    samples_per_segment = std::max(samples_per_segment, 1);
    const float width = 1.0f / static_cast<float>(num_segments);

    ActivationSummary summary;
    for (int segment = 0; segment < num_segments; ++segment) {
        const float start = static_cast<float>(segment) / static_cast<float>(num_segments);
        float peak = 0.0f;
        float peak_pos = 0.0f;
        float sum = 0.0f;
        for (int i = 0; i < samples_per_segment; ++i) {
            // Samples sit at the start of their steps: segment 1 of 4, with 5 samples, reads 0.25,
            // 0.30 and so on to 0.45.
            const float x = start + static_cast<float>(i) / static_cast<float>(samples_per_segment) * width;
            const float value = value_at(x);
            sum += value;
            // The first of equal peaks wins.
            if (i == 0 || value > peak) {
                peak = value;
                // Measured on the scale of the whole curve, so it stays below 1 / `num_segments`.
                peak_pos = x - start;
            }
        }
        summary.add(peak, peak_pos, sum / static_cast<float>(samples_per_segment));
    }
    return summary;
}

} // namespace zent
