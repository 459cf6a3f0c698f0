/*
 * Checks the stages that shape a voice's sound one at a time. Each is held to known levels,
 * slopes, harmonics or echo times, and also to the harness's check that its output stays bounded.
 * Small adapters turn a stage into a block processor for that harness or run it over a whole
 * vector; they work on copies, so the stage that a test prepared keeps its state.
 */
#include "dsp/comb_filter.h"
#include "dsp/cosmo_stage.h"
#include "dsp/crunch.h"
#include "dsp/dc_blocker.h"
#include "dsp/moog_filter.h"
#include "support/dsp_harness.h"
#include "support/test_signals.h"

#include <gmock/gmock.h>

namespace zent {
namespace {

using enum FilterMode;
using enum CrunchMode;
using test::stays_bounded;

// The float just below pi. The nearest float to pi, about 3.1415927, is the next one up and
// already lies past pi, so it serves below as the overshooting amount.
constexpr float MAX_COSMO = 3.1415925f;

MoogFilter make_filter(double rate, FilterMode mode, float cutoff_hz, float resonance = 0.0f, float dirt = 0.0f) {
    MoogFilter filter;
    filter.set_sample_rate(static_cast<float>(rate));
    filter.set_mode(mode);
    filter.set_dirt(dirt);
    filter.reset(cutoff_hz, resonance);
    return filter;
}

/// For units that take one sample at a time.
template <typename Unit>
test::BlockProcessor sample_by_sample(Unit unit) {
    // mutable lets the captured unit carry its state from one block to the next. The second
    // channel is left alone.
    return [unit](float* values, float*, int n) mutable {
        for (int i = 0; i < n; ++i)
            values[i] = unit.process(values[i]);
    };
}

template <typename Unit>
std::vector<float> run(Unit unit, std::vector<float> values) {
    sample_by_sample(unit)(values.data(), nullptr, static_cast<int>(values.size()));
    return values;
}

TEST(DspHarness, NoticesRunawaysAndNaN) {
    for (const float factor : {100.0f, std::nanf("")})
        EXPECT_FALSE(stays_bounded([=](double) { return [=](float*, float* right, int) { right[0] *= factor; }; }));
}

TEST(DcBlocker, AConstantDecaysGeometrically) {
    EXPECT_THAT(run(DcBlocker(), {1, 1, 1}), testing::Pointwise(testing::FloatEq(), {1.0f, 0.995f, 0.990025f}));
    EXPECT_TRUE(stays_bounded([](double) { return sample_by_sample(DcBlocker()); }));
}

TEST(MoogFilter, SaturationFollowsTanhAndClips) {
    for (const float x : {-9.0f, -2.0f, -0.1f, 0.0f, 1.0f, 3.647f})
        EXPECT_NEAR(tanh_pade(x), std::tanh(x), 2e-3f);
    // tanh(3.65) is about 0.9987, so the jump to exactly 1 stays within the tolerance above.
    EXPECT_EQ(tanh_pade(3.65f), 1.0f);
}

TEST(MoogFilter, StaysBoundedInEveryMode) {
    const test::DspLimits unsaturated_resonance{.max_output = 40.0f};
    for (const auto mode : {LP_12, HP_12, BP_12, LP_24, HP_24, BP_24})
        for (const float cutoff : {25.0f, 1000.0f, 25000.0f})
            for (const float dirt : {0.0f, 1.0f})
                EXPECT_TRUE(stays_bounded(
                    [=](double rate) {
                        return [filter = make_filter(rate, mode, cutoff, 0.9f, dirt)](float* x, float*, int n) mutable {
                            filter.process(x, n);
                        };
                    },
                    unsaturated_resonance))
                    << "mode " << static_cast<int>(mode) << ", cutoff " << cutoff << ", dirt " << dirt;
}

TEST(MoogFilter, EachModeHasItsLevelForAConstantAndItsSlope) {
    struct Case {
        FilterMode mode;
        float constant;
        double stop_band_hz; // The slope is measured over the octave above it.
        double db_per_octave;
    };
    // The low-pass slopes are measured from 2 to 4 kHz and the others from 20 to 40 Hz, well away
    // from the cutoff of 300 Hz. A band-pass splits its order between its two sides, so each has
    // half the slope.
    for (const auto& c : {Case{LP_12, 1.029f, 2000, -12},
                          {LP_24, 1.029f, 2000, -24},
                          {HP_12, 0, 20, 12},
                          {HP_24, 0, 20, 24},
                          {BP_12, 0, 20, 6},
                          {BP_24, 0, 20, 12}}) {
        // Each call makes a fresh filter and drops the first 4800 samples, in which it settles.
        // The 0.1 s that are left hold whole cycles of every test tone, two of them at 20 Hz.
        const auto settled = [&](std::vector<float> values) {
            make_filter(48000.0, c.mode, 300.0f).process(values.data(), static_cast<int>(values.size()));
            return std::vector(values.begin() + 4800, values.end());
        };
        const auto gain = [&](double hz) { return test::amplitude_at(settled(test::sine_wave(hz, 1, 9600)), hz); };

        SCOPED_TRACE(static_cast<int>(c.mode));
        EXPECT_NEAR(settled(std::vector(9600, 1.0f)).back(), c.constant, 1e-3f);
        EXPECT_NEAR(20.0 * std::log10(gain(2 * c.stop_band_hz) / gain(c.stop_band_hz)), c.db_per_octave, 1.0);
    }
}

TEST(MoogFilter, APairSoundsLikeItsFiltersAlone) {
    std::array filters{make_filter(48000.0, LP_24, 500.0f, 0.5f, 0.5f), make_filter(48000.0, HP_12, 900.0f)};
    filters[0].set_cutoff(5000.0f);
    std::array together{test::white_noise(200, 1), test::white_noise(200, 2)};
    auto alone = together;

    // The copy leaves the filter's state as it was for the pair. The pair then runs in two blocks
    // of 100 against one of 200, so exact equality also needs state that carries over between
    // blocks.
    for (const size_t i : {0u, 1u})
        MoogFilter(filters[i]).process(alone[i].data(), 200);
    for (const size_t start : {0u, 100u})
        MoogFilter::process_pair(filters[0], &together[0][start], filters[1], &together[1][start], 100);
    EXPECT_EQ(together, alone);
}

TEST(CosmoStage, PassesAToneWithoutAmountAndAddsItsModesHarmonicsWithIt) {
    const auto harmonic = [](CosmoMode mode, float amount, int number) {
        CosmoStage stage;
        stage.mode = mode;
        stage.amount = amount;
        const auto out = run(stage, test::sine_wave(500.0, 1.0f, 9600));
        return test::amplitude_at(std::span(out).last(4800), 500.0 * number);
    };
    for (const auto mode : {CosmoMode::A, CosmoMode::B}) {
        EXPECT_NEAR(harmonic(mode, 0.0f, 1), 1.0, 1e-3);
        EXPECT_NEAR(harmonic(mode, 0.0f, 3), 0.0, 1e-3);
    }
    // A tends to a square wave, B to a sawtooth.
    EXPECT_NEAR(harmonic(CosmoMode::A, -3.0f, 2), 0.0, 0.01);
    // The odd harmonics of a unit square wave are 4 / (n pi), which gives 0.424 for the third, and
    // it has no even ones. A unit sawtooth has 2 / (n pi), so its second is 0.318, just above the
    // bound below.
    EXPECT_NEAR(harmonic(CosmoMode::A, -3.0f, 3), 4.0 / (3.0 * std::numbers::pi), 0.02);
    EXPECT_GT(harmonic(CosmoMode::B, -3.0f, 2), 0.3);
}

TEST(CosmoStage, StaysBoundedEvenWhenARampOvershootsTheLargestAmount) {
    for (const auto mode : {CosmoMode::A, CosmoMode::B}) {
        for (const float amount : {0.0f, -MAX_COSMO, -std::numbers::pi_v<float>}) {
            CosmoStage stage;
            stage.mode = mode;
            stage.amount = amount;
            EXPECT_TRUE(stays_bounded([=](double) { return sample_by_sample(stage); })) << amount;
        }
    }
}

TEST(Crunch, EachModeHasItsCurve) {
    struct Case {
        CrunchMode mode;
        float amount, in, out;
    };
    // At full amount SOFT drives tanh by 10, so 0.07 becomes tanh(0.7) / 6. At 0.2 the drive is 2
    // and 0.8 of the input stays in the mix, so 0.5 becomes 0.4 + tanh(1) / 2. HARD passes its
    // input unchanged at 0, and NONE does so even at full amount.
    for (auto c : {Case{NONE, 1.0f, 0.3f, 0.3f},
                   {SOFT, 1.0f, 0.07f, std::tanh(0.7f) / 6},
                   {SOFT, 0.2f, 0.5f, 0.4f + std::tanh(1.0f) / 2},
                   {HARD, 0.0f, 0.3f, 0.3f},
                   {HARD, 1.0f, 0.1f, std::sin(5.0f) / 6},
                   {NOISY, 1.0f, 0.075f, 0.5f / 6},
                   {NOISY, 1.0f, -0.15f, 2.0f / 6},
                   {BRTZ, 1.0f, 0.15f, -0.5f / 6},
                   {BRTZ, 1.0f, -0.15f, -1.5f / 6}}) {
        // process works in place, so c is a copy and c.in holds the output from here on.
        Crunch().process(&c.in, 1, c.mode, c.amount);
        EXPECT_NEAR(c.in, c.out, 1e-6f) << static_cast<int>(c.mode);

        EXPECT_TRUE(stays_bounded([=](double) {
            return [=, crunch = Crunch()](float* x, float*, int n) mutable { crunch.process(x, n, c.mode, c.amount); };
        }));
    }
}

CombFilter make_comb(double rate, float hz, float feedback) {
    CombFilter comb;
    comb.set_sample_rate(rate);
    comb.clear();
    // Has to follow clear, which forgets the tuning.
    comb.set_frequency(hz);
    comb.set_feedback(feedback, true);
    return comb;
}

TEST(CombFilter, EchoesOneSampleLaterThanItsDelay) {
    std::vector impulse(300, 0.0f);
    impulse[0] = 1.0f;
    // 480 Hz at 48 kHz is a delay of 100 samples, so the echoes come at 101 and 202. The outputs
    // before them are silent because the comb does not pass its input on directly. The negative
    // feedback turns the sign of the second echo.
    const auto out = run(make_comb(48000.0, 480.0f, -0.5f), impulse);

    EXPECT_EQ(test::peak_of(std::span(out).first(101)), 0.0f);
    EXPECT_FLOAT_EQ(out[101], 0.8125f);
    EXPECT_NEAR(out[202], 0.8125f * -0.8706f, 5e-3f);
}

TEST(CombFilter, StaysBoundedAtHighFeedback) {
    for (const float hz : {2.0f, 440.0f, 50000.0f})
        for (const float feedback : {-0.9f, 0.9f})
            EXPECT_TRUE(stays_bounded([=](double rate) { return sample_by_sample(make_comb(rate, hz, feedback)); },
                                      {.max_output = 40.0f}))
                << hz << " Hz, feedback " << feedback;
}

TEST(CombFilter, ClearingForgetsTheTuningAndEvenAnOverflow) {
    auto comb = make_comb(48000.0, 440.0f, 0.5f);
    comb.process(std::numeric_limits<float>::infinity());

    comb.clear();
    comb.set_frequency(440.0f);
    EXPECT_EQ(test::peak_of(run(comb, std::vector(300, 0.0f))), 0.0f);
    // run worked on a copy, so comb itself takes a sample here before its delay is read: 48000 /
    // 440 = 109.09.
    comb.process(0.0f);
    EXPECT_NEAR(comb.get_delay_samples(), 109.09f, 0.01f);
}

} // namespace
} // namespace zent
