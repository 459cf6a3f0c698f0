#pragma once

#include "dsp/ramp.h"

#include <array>

namespace zent {

/// A rational approximation of tanh, clipped where it reaches 1.
inline float tanh_pade(float x) {
    constexpr float CLIP_AT = 3.647f;
    if (x > CLIP_AT)
        return 1.0f;
    if (x < -CLIP_AT)
        return -1.0f;
    const float x2 = x * x;
    return x * (945.0f + (105.0f + x2) * x2) / (945.0f + (420.0f + 15.0f * x2) * x2);
}

enum class FilterMode { LP_12, HP_12, BP_12, LP_24, HP_24, BP_24 };

/// A four-stage ladder filter with saturating feedback, for one channel. Allocates nothing.
class MoogFilter {
public:
    MoogFilter();

    /// Adapts the ramps and the cutoff to the rate.
    void prepare(float rate);
    /// Prepares and clears the filter, unless the rate is unchanged.
    void set_sample_rate(float rate);
    /// How long changes of cutoff and resonance take.
    void set_ramp_seconds(float seconds);
    /// Clears the filter too.
    void set_mode(FilterMode new_mode);
    FilterMode get_mode() const { return mode; }

    void set_cutoff(float hz);
    void set_resonance(float resonance01);
    /// A drive of exactly 1 switches the saturation off.
    void set_drive(float new_drive);
    void set_dirt(float dirt01);

    /// Ends the ramps and silences the stages.
    void clear_state();
    /// Starts afresh at these settings, without ramps.
    void reset(float cutoff_hz, float resonance01);

    void process(float* values, int n);
    /// The same as processing each filter alone, in about half the time: a ladder mostly waits for its own feedback.
    static void process_pair(MoogFilter& first, float* first_values, MoogFilter& second, float* second_values, int n);

private:
    /// All that is needed for one sample. Blocks run on a local copy, which the compiler keeps in registers.
    struct Ladder {
        float process(float x);

        float drive = 1.0f;
        float feedback_drive = 1.0f;
        float gain = 1.0f;
        float feedback_gain = 1.0f;
        /// How much of the input is taken out of the feedback, to keep the pass band's level up.
        float compensation = 0.0f;
        /// The input after the feedback, then the four stages.
        std::array<float, 5> state{};
        std::array<float, 5> mix{};
        Ramp cutoff_transform;
        Ramp resonance;
    };

    void reset_ramps();
    void update_cutoff();

    Ladder ladder;
    FilterMode mode = FilterMode::LP_12;
    float cutoff = 200.0f;
    float ramp_seconds = 0.002f;
    float sample_rate = 0.0f;
};

} // namespace zent
