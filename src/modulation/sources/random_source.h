#pragma once

#include <vector>

#include "modulation/linear_curve.h"
#include "modulation/sources/clocked_source.h"

namespace zent {

/// Random values, drawn once per cycle ("PULSED") or once per note ("TRIGGERED"), passed through the mapping curve and
/// approached with separate rise and fall times.
class ModSrcRandom final : public ClockedModSrc {
public:
    ModSrcRandom(const juce::ValueTree& tree, const juce::String& uuid, const ModSynth& synth);

    /// Makes the draws repeatable. Not while the source renders.
    void set_seed(juce::int64 seed) { random.setSeed(seed); }

    void retire() override;
    void on_note_on(ModVoice& voice) override;

    float value_for_voice(int voice_index) const override;
    float global_value() const override { return extreme_over_active_voices(); }
    bool is_bipolar() const override { return is_switched_on(*bipolar); }

private:
    /// Both levels lie in 0..1, also for a bipolar source.
    struct RandomGen {
        double phase = 0.0;
        double target = 0.0;
        double output = 0.0;
    };

    void advance(int slot, int num_samples) override;
    void draw(int slot);
    void glide(int slot, int num_samples);
    bool is_free_running() const { return !is_switched_on(*pulsed); }
    RandomGen& generator(int slot) { return generators[static_cast<size_t>(slot)]; }

    ParamPtr bipolar, pulsed, rise_ms, fall_ms;
    LinearCurve curve;
    std::vector<RandomGen> generators;
    juce::Random random;
};

juce::ValueTree make_random_tree();

} // namespace zent
