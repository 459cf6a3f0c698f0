#pragma once

#include <juce_core/juce_core.h>
#include <juce_dsp/juce_dsp.h>

#include <memory>

namespace zent {

struct ActivationSegment {
    float peak = 0.0f;
    float peak_pos = 0.0f; ///< Normalised time of the peak, from the segment's start.
    float mean = 0.0f;
};

/// An activation reduced to a few segments, from which thumbnails are drawn.
struct ActivationSummary {
    juce::Array<ActivationSegment> segments;
    float max_peak = 0.0f;
    float max_mean = 0.0f;

    void add(float peak, float position, float mean);
};

/// How loud a timbre sounds over the length of its source: values evenly spaced over the normalised time 0..1.
struct Activation {
    int header = 0; ///< Not stored. Keeps the record's address apart from that of its first field.
    juce::Array<float> values{0.0f, 0.0f};
    bool is_homogenized = false;
    /// Never null and never changed in place, so copies share it.
    std::shared_ptr<const juce::dsp::LookupTableTransform<float>> lookup;

    /// Silence.
    Activation();
    /// Negative values become 0.
    explicit Activation(const juce::Array<float>& new_values);

    /// Rebuilds the table, which is needed after `values` was written or read from stored data.
    void update_lookup();
    void set_values(const juce::Array<float>& new_values);
    /// Scales the values to a peak of 1.
    void normalize();

    /// The interpolated curve; `x` is limited to 0..1.
    float value_at(float x) const;
    float max_value() const;
    bool is_default() const;
    /// A copy of the curve with a straight line drawn into it; `x0` is not above `x1`. It is not homogenized.
    Activation with_segment(float x0, float y0, float x1, float y1) const;
    /// Gives at least two segments, of at least one sample each.
    ActivationSummary summarize(int num_segments, int samples_per_segment) const;

    void write_aggregate(juce::var& aggregate) const;
    /// Leaves the table as it was.
    void read_aggregate(const juce::var& aggregate);
};

} // namespace zent
