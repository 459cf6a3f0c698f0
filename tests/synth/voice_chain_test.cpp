/*
 * Runs a voice chain on test signals and compares its output with bounds, with the same stages
 * worked by hand, or with an earlier run. ChainRig joins the chain to its parameters and an open
 * envelope, starts a note and reads the result from the first bus. Parameters are handed over with
 * each block, so a test may change them between runs, while start_note clears the chain for a new
 * note.
 */
#include "synth/voice_chain.h"

#include "support/dsp_harness.h"
#include "support/test_signals.h"

#include <gmock/gmock.h>

namespace zent {
namespace {

/// A chain under an envelope that is fully open from its first sample.
struct ChainRig {
    explicit ChainRig(const ChainParams& settings, double rate = 48000.0) : params(settings) {
        // The gain is set before start_note, so the note begins at full level and not on a ramp.
        params.bus_1_gain = {1.0f, 1.0f};
        chain.set_sample_rate(rate);
        envelope.set_sustain_level(1.0);
        envelope.gate_on();
        chain.start_note(params);
    }

    void process(float* left, float* right, int n) {
        StereoBuffer signal(left, right, n), bus_1(n), bus_2(n);
        chain.process(params, signal, envelope, bus_1, bus_2, n);
        signal.copy_from(bus_1, n);
    }

    /// Gives the right channel's output.
    std::vector<float> run(std::vector<float> right) {
        std::vector<float> left(right.size());
        // The length must be a multiple of 240, since the last block is not shortened: with 250
        // samples the second call would run past the end.
        for (size_t start = 0; start < right.size(); start += 240)
            process(&left[start], &right[start], 240);
        return right;
    }

    ChainParams params;
    VoiceChain chain;
    AnalogADSR envelope;
};

const ChainParams EVERYTHING_ON{.cosmo_on = true,
                                .cosmo = 2.0f,
                                .cosmo_mode = CosmoMode::B,
                                .filter_mode = FilterMode::BP_24,
                                .cutoff_hz = 2000.0f,
                                .resonance01 = 0.9f,
                                .dirt01 = 0.5f,
                                .crunch_mode = CrunchMode::NOISY,
                                .crunch01 = 0.4f,
                                .comb_feedback = -0.7f,
                                .comb_wet01 = 0.3f};

TEST(VoiceChain, StaysBounded) {
    for (const auto& params : {ChainParams{}, EVERYTHING_ON})
        EXPECT_TRUE(test::stays_bounded([&](double rate) {
            return [rig = ChainRig(params, rate)](float* l, float* r, int n) mutable { rig.process(l, r, n); };
        }));
}

TEST(VoiceChain, RunsItsStagesInOrder) {
    const auto input = test::white_noise(960);
    ChainRig rig(EVERYTHING_ON);
    rig.envelope.gain = 0.5f;

    DcBlocker dc;
    CosmoStage cosmo;
    // The right channel takes the cosmo amount with its sign turned, so 2 in the settings is -2
    // here.
    cosmo.amount = -2.0f;
    cosmo.mode = CosmoMode::B;
    MoogFilter filter;
    filter.set_sample_rate(48000.0f);
    filter.set_mode(FilterMode::BP_24);
    filter.set_dirt(0.5f);
    filter.reset(2000.0f, 0.9f);
    Crunch crunch;
    CombFilter comb;
    comb.set_sample_rate(48000.0);
    comb.clear();
    comb.set_frequency(440.0f);
    comb.set_feedback(-0.7f, true);

    auto expected = input;
    for (float& x : expected) {
        x = cosmo.process(dc.process(x));
        filter.process(&x, 1);
        x *= 3.0f;
        crunch.process(&x, 1, CrunchMode::NOISY, 0.4f);
        x = (0.3f * comb.process(x) + 0.7f * x) * 0.5f;
    }
    EXPECT_THAT(rig.run(input), testing::Pointwise(testing::FloatNear(1e-5f), expected));
}

TEST(VoiceChain, ANoteKeepsNothingOfTheLastOneAndTheSameNoteKeepsItsCombDelay) {
    const auto input = test::white_noise(960);
    ChainRig rig(EVERYTHING_ON);
    const auto first_note = rig.run(input);
    EXPECT_NEAR(rig.chain.get_comb_delay_samples(), 109.09f, 0.01f);

    const auto settings = std::exchange(rig.params, {.cosmo_on = true, .comb_feedback = 1.0f});
    rig.run(test::white_noise(240));
    rig.params = settings;
    // The old settings must be back before this call, which gets them as its argument. The outputs
    // are then compared for exact equality, so the smallest rest of the noise would show.
    rig.chain.start_note(rig.params);

    EXPECT_EQ(rig.run(input), first_note);
    EXPECT_NEAR(rig.chain.get_comb_delay_samples(), 109.09f, 0.01f);
}

TEST(VoiceChain, ABusGainRampsOverTenMilliseconds) {
    const auto input = test::sine_wave(1234.0, 0.5f, 720);
    const auto steady = ChainRig({}).run(input);
    ChainRig rig({});
    // Cleared after the note has started, so the chain has to glide from 1 to 0 instead of
    // beginning at 0.
    rig.params.bus_1_gain = {};
    const auto faded = rig.run(input);

    // Ten milliseconds at 48 kHz are 480 samples. Sample 0 is already at 478/479 and sample 478
    // reaches 0, so the ramp crosses a block border at 240 and the last block is silent.
    for (size_t i = 0; i < input.size(); ++i)
        ASSERT_NEAR(faded[i], steady[i] * std::max(0.0f, 1.0f - static_cast<float>(i + 1) / 479.0f), 1e-5f) << i;
}

} // namespace
} // namespace zent
