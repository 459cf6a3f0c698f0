/*
 * Checks, on one second of silence, how a sound's levels are laid out and which one a note gets;
 * only pitches and rates are compared, so the samples can all be zero.
 */
#include "dsp/multi_mono_sample.h"

#include <juce_core/juce_core.h>

namespace zent {
namespace {

struct MultiMonoSample_Test : juce::UnitTest {
    MultiMonoSample_Test() : UnitTest("MultiMonoSample_Test") {}

    void runTest() override {
        beginTest("tables have correct number, pitch, sample_rate and speed_rate");
        const MultiMonoSample set(std::vector(48000, 0.0f), 48000.0, 440.0, 5);
        expectEquals(set.num_levels(), 5);

        // With a margin of 1.4, level 0 serves notes up to 440 * 1.4 = 616 Hz, so 500 stays there
        // and 800 moves up. Notes beyond either end get the outermost level.
        const struct {
            double frequency_hz;
            int level;
            double pitch;
        } cases[] = {{440.0, 0, 440.0}, {500.0, 0, 440.0}, {880.0, 1, 880.0},   {800.0, 1, 880.0},
                     {5.0, 0, 440.0},   {40.0, 0, 440.0},  {50000.0, 4, 7040.0}};
        for (const auto& [frequency_hz, level, pitch] : cases) {
            expectEquals(set.level_for(frequency_hz), level);
            expectEquals(set.level(set.level_for(frequency_hz))->pitch, pitch);
        }

        const auto& octave_up = *set.level(set.level_for(880.0));
        expectEquals(octave_up.sample_rate, 24000.0);
        expectEquals(octave_up.speed_rate, 48000.0);
    }
};

MultiMonoSample_Test multi_mono_sample_test;

} // namespace
} // namespace zent
