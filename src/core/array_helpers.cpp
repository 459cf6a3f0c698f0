/*
 * Cleans, fades, pads, scales, measures and sorts arrays of samples, with no state kept between
 * calls. The two paddings share one helper, and the two peak finders one template. Peak
 * normalisation takes two steps: array_min_max finds the extremes, then scale_to_peak divides by
 * the larger magnitude. The second step also stands alone, for a caller that has measured one peak
 * over several channels.
 */
#include "core/array_helpers.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace zent {
namespace {

constexpr float MAX_OUTPUT_MAGNITUDE = 1024.0f;

juce::Array<float> padded(const juce::Array<float>& values, int before, int after) {
    juce::Array<float> result;
    // resize() fills the new array with zeros, so only the middle has to be copied.
    result.resize(before + values.size() + after);
    std::copy(values.begin(), values.end(), result.begin() + before);
    return result;
}

} // namespace

void sanitize_buffer(float* samples, int count) {
    for (int i = 0; i < count; ++i) {
        // NaN fails both comparisons.
        const float magnitude = std::abs(samples[i]);
        // min() is the smallest normal float, so subnormals fail, as does zero, which comes out as
        // 0 anyway. Infinities fail the upper bound.
        const bool is_sane = magnitude >= std::numeric_limits<float>::min() && magnitude <= MAX_OUTPUT_MAGNITUDE;
        samples[i] = is_sane ? samples[i] : 0.0f;
    }
}

void fade_out_tail(juce::Array<float>& samples, int n) {
    const int length = std::clamp(n, 0, samples.size());
    float* tail = samples.end() - length;
    // A length of 4 gives the gains 1, 0.75, 0.5 and 0.25. A length of 0 skips the loop and with
    // it the division.
    for (int i = 0; i < length; ++i)
        tail[i] *= 1.0f - static_cast<float>(i) / static_cast<float>(length);
}

juce::Array<float> trim_both_ends(const juce::Array<float>& values, int n) {
    // The test below compares with size - n because doubling a huge n would overflow. Of 5 values,
    // n = 2 leaves one and n = 3 none.
    n = std::max(n, 0);
    if (n >= values.size() - n)
        return {};
    return {values.data() + n, values.size() - 2 * n};
}

juce::Array<float> pad_both_ends(const juce::Array<float>& values, int n) {
    return padded(values, std::max(n, 0), std::max(n, 0));
}

juce::Array<float> pad_end(const juce::Array<float>& values, int n) {
    return padded(values, 0, std::max(n, 0));
}

void normalize_peak(juce::Array<float>& values) {
    const auto [max, min] = array_min_max(values);
    scale_to_peak(values.data(), values.size(), std::max(std::abs(max), std::abs(min)));
}

void scale_to_peak(float* samples, int count, float peak) {
    // A peak of 0, a negative one or NaN passes neither test and leaves the samples as they are.
    if (std::isnormal(peak) && peak > 0.0f) {
        juce::FloatVectorOperations::multiply(samples, 1.0f / peak, count);
    } else if (peak > 0.0f) {
        // The reciprocal of a subnormal peak would be infinite.
        std::for_each_n(samples, count, [peak](float& sample) { sample /= peak; });
    }
}

void scale_and_offset(juce::Array<float>& values, float mul, float add) {
    for (float& value : values)
        value = value * mul + add;
}

namespace {

template <typename Value>
juce::Array<int> peaks_of(std::span<const Value> values) {
    juce::Array<int> peaks;
    const Value* v = values.data();
    const int last = static_cast<int>(values.size()) - 1;
    for (int start = 1; start < last; ++start) {
        if (v[start] > v[start - 1]) {
            // Walks on to the first sample that differs. In { 0, 2, 2, 2, 0 } it stops at 4, and
            // the peak is the midpoint of 1 and 3, so 2. A plateau that runs into the last sample
            // is no peak, since nothing lower follows it.
            int after_plateau = start + 1;
            while (after_plateau < last && v[after_plateau] == v[start])
                ++after_plateau;
            if (v[after_plateau] < v[start]) {
                peaks.add(std::midpoint(start, after_plateau - 1));
                // This sample is lower than the one before it, so no peak can start here and the
                // loop may step past it.
                start = after_plateau;
            }
        }
    }
    return peaks;
}

} // namespace

juce::Array<int> find_peaks(const juce::Array<float>& values) {
    return peaks_of(std::span<const float>(values.begin(), static_cast<size_t>(values.size())));
}

juce::Array<int> find_peaks(std::span<const double> values) {
    return peaks_of(values);
}

juce::Array<float> hann_window(int n) {
    juce::Array<float> window;
    window.ensureStorageAllocated(n);
    // Dividing by n, not n - 1, makes the window periodic: n = 4 gives 0, 0.5, 1, 0.5.
    for (int i = 0; i < n; ++i)
        window.add(
            juce::square(std::sin(juce::MathConstants<float>::pi * static_cast<float>(i) / static_cast<float>(n))));
    return window;
}

float euclidean_distance(const juce::Array<float>& a, const juce::Array<float>& b) {
    float sum = 0.0f;
    for (int i = 0; i < a.size(); ++i)
        sum += juce::square(a[i] - b[i]);
    return std::sqrt(sum);
}

float array_sum(const juce::Array<float>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0f);
}

juce::Array<int> argsort(const juce::Array<float>& values) {
    juce::Array<int> order;
    order.resize(values.size());
    std::iota(order.begin(), order.end(), 0);
    // NaN goes last: sorting needs a total order.
    std::stable_sort(order.begin(), order.end(), [v = values.data()](int a, int b) {
        // Two NaNs count as equal, so they keep their order.
        return v[a] < v[b] || (std::isnan(v[b]) && !std::isnan(v[a]));
    });
    return order;
}

MaxAndMin array_min_max(const juce::Array<float>& values) {
    const auto range = juce::FloatVectorOperations::findMinAndMax(values.data(), values.size());
    // normalize_peak unpacks the result by position, so the maximum has to stay first.
    return {range.getEnd(), range.getStart()};
}

float array_max(const juce::Array<float>& values) {
    return array_min_max(values).max;
}

void reverse_in_place(juce::Array<float>& values) {
    std::reverse(values.begin(), values.end());
}

} // namespace zent
