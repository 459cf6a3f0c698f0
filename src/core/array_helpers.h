#pragma once

#include <juce_core/juce_core.h>

#include <span>

// Arithmetic on arrays of samples. Any thread; those that return an array allocate.

namespace zent {

/// Replaces every sample that is not a normal float, or lies outside -1024..1024, by 0. Safe on the audio thread.
void sanitize_buffer(float* samples, int count);

/// Fades the last `n` samples linearly, from gain 1 down to 1 / n.
void fade_out_tail(juce::Array<float>& samples, int n);

/// A copy without the first and the last `n` elements. A negative `n` counts as 0, as in the two paddings.
juce::Array<float> trim_both_ends(const juce::Array<float>& values, int n);

/// A copy with `n` zeros before and after.
juce::Array<float> pad_both_ends(const juce::Array<float>& values, int n);

/// A copy with `n` zeros appended.
juce::Array<float> pad_end(const juce::Array<float>& values, int n);

/// Scales to a largest magnitude of 1. Silence stays silent.
void normalize_peak(juce::Array<float>& values);

/// Divides by `peak` when that is above 0.
void scale_to_peak(float* samples, int count, float peak);

/// Every x becomes x * mul + add.
void scale_and_offset(juce::Array<float>& values, float mul, float add);

/// The indices of the local maxima, ascending; of a plateau, its middle. The two ends are never peaks.
juce::Array<int> find_peaks(const juce::Array<float>& values);
juce::Array<int> find_peaks(std::span<const double> values);

/// The periodic Hann window: it starts at 0 and has no closing zero.
juce::Array<float> hann_window(int n);

/// The distance over the length of `a`; elements that `b` lacks count as 0.
float euclidean_distance(const juce::Array<float>& a, const juce::Array<float>& b);

float array_sum(const juce::Array<float>& values);

/// The indices in ascending order of value; equal values keep their order.
juce::Array<int> argsort(const juce::Array<float>& values);

struct MaxAndMin {
    float max = 0.0f;
    float min = 0.0f;
};

/// Both are 0 for an empty array.
MaxAndMin array_min_max(const juce::Array<float>& values);

/// 0 for an empty array.
float array_max(const juce::Array<float>& values);

void reverse_in_place(juce::Array<float>& values);

} // namespace zent
