#pragma once

#include "dsp/dc_blocker.h"
#include "dsp/delay_line.h"
#include "effects/fx.h"
#include "effects/fx_random.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <optional>
#include <vector>

namespace zent {

/// Shifts the left channel by up to an octave either way, with overlapping grains that replay a delay line. They sum to
/// about twice the input's level. Used by one thread at a time; only `prepare` allocates.
class PitchShift {
public:
    explicit PitchShift(juce::int64 seed = FxRandom::DEFAULT_SEED);

    void prepare(double new_sample_rate);
    void reset() { line.clear(); }

    /// Each grain takes the new pitch when it next starts. Nothing passes until a pitch has been set.
    void set_pitch(float new_semitones);

    /// The buffers may be the same.
    void process(const StereoBuffer& input, StereoBuffer& output, int n);

    float mix = 0.5f; ///< The shifted share.

private:
    static constexpr int GRAIN_COUNT = 8;

    struct Grain {
        int age = 0;           ///< In samples.
        float position = 0.0f; ///< In the line, not wrapped.
        float increment = 1.0f;
    };

    void set_grain_length(int ms);
    void design_antialias();
    float play(Grain& grain);
    void restart(Grain& grain);

    double sample_rate = -1.0;
    std::optional<float> semitones;
    float ratio = 1.0f;
    int grain_length = 0;
    DelayLine line;
    std::vector<float> window;
    std::array<Grain, GRAIN_COUNT> grains;
    juce::IIRFilter antialias;
    DcBlocker dc;
    FxRandom random;
};

} // namespace zent
