#pragma once

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <functional>

// Curves over 0..1 combined point by point. Not for the audio thread.

namespace zent {

using CombineOp = std::function<float(float, float)>;

inline float combine_min(float a, float b) {
    return std::min(a, b);
}

inline float combine_max(float a, float b) {
    return std::max(a, b);
}

inline float combine_sum(float a, float b) {
    return a + b;
}

inline float combine_difference(float a, float b) {
    return a - b;
}

/// The table of x -> op(a(x), b(x)), with 1000 points. Both tables must cover 0..1.
juce::dsp::LookupTableTransform<float> make_lookup_table(const juce::dsp::LookupTableTransform<float>& a,
                                                         const juce::dsp::LookupTableTransform<float>& b,
                                                         const CombineOp& op);

/// The same into an existing table other than `a` and `b`, since JUCE's tables cannot be assigned.
void make_lookup_table(juce::dsp::LookupTableTransform<float>& out, const juce::dsp::LookupTableTransform<float>& a,
                       const juce::dsp::LookupTableTransform<float>& b, const CombineOp& op);

} // namespace zent
