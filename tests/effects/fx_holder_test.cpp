/*
 * Drives one holder around a probe effect that writes a constant and counts its calls, so a test
 * can see both what reaches the output and whether the effect ran at all. The fixture sets the
 * parameters directly and its process returns only the blocks that got through to the effect. Each
 * test prepares at 48 kHz before it processes, and the expected sample counts rest on that rate.
 */
#include "effects/fx_holder.h"
#include "support/effects/fx_signals.h"

#include <gtest/gtest.h>

namespace zent {
namespace {

using test::fill;

/// Puts out a constant and counts its calls.
struct ProbeFx : IFx {
    void process(const StereoBuffer&, StereoBuffer& output, int n) override {
        ++blocks;
        for (float* channel : output.channels)
            std::fill_n(channel, n, level);
    }
    void prepare(double) override { ++preparations; }
    void reset() override { ++resets; }

    float level = 0.0f;
    int blocks = 0, preparations = 0, resets = 0;
};

struct Holder : testing::Test {
    Holder() {
        holder.set_input(input);
        params.dry_wet = 1.0f;
    }

    /// How many of these blocks ran the effect.
    int process(int num_blocks, int n = MAX_BLOCK_SIZE) {
        const int before = fx->blocks;
        for (int i = 0; i < num_blocks; ++i)
            holder.process(n);
        return fx->blocks - before;
    }

    // The order matters: holder is built from fx, and the two references below point into holder.
    const std::shared_ptr<ProbeFx> fx = std::make_shared<ProbeFx>();
    const std::shared_ptr<StereoBuffer> input = std::make_shared<StereoBuffer>(MAX_BLOCK_SIZE);
    FxHolder holder{fx};
    FxHolder::HolderParams& params = *holder.params;
    ChannelBuffer& out = holder.output->left;
};

TEST_F(Holder, LevelAndMixRampOver479Samples) {
    fx->level = 1.0f;
    holder.prepare(48000.0);
    process(1);
    // Gain and mix ramp together, so sample 255 is step 256 of 479 in both, which squares the
    // fraction.
    EXPECT_NEAR(out[255], std::pow(256.0f / 479.0f, 2.0f), 1e-4f) << "a new slot fades both in";
    process(1);
    EXPECT_LT(out[477 - 256], 1.0f);
    EXPECT_EQ(out[478 - 256], 1.0f);

    params.gain_db = -100.0f;
    process(2);
    EXPECT_GT(out[477 - 256], 0.0f);
    EXPECT_EQ(out[478 - 256], 0.0f);
}

TEST_F(Holder, SwitchedOffItFadesForASecondAndThenPassesItsInput) {
    fx->level = 1.0f;
    fill(*input, 0.25f);
    holder.prepare(48000.0);
    process(2);
    params.on = 0.0f;
    // A second is 187.5 blocks of 256, so 187 of the 300 run.
    EXPECT_EQ(process(300), 187);
    EXPECT_EQ(out[0], 0.25f);
}

TEST_F(Holder, AnEffectStoredAsOffIsNeverHeard) {
    holder.connections->add([this] { params.on = 0.0f; });
    connect_param(*holder.connections, &params.dry_wet, nullptr);
    holder.prepare(48000.0);
    EXPECT_EQ(process(10), 0);
    EXPECT_EQ(params.dry_wet, 1.0f);
}

TEST_F(Holder, SleepsThroughAnyLengthOfSilenceAndWakesAtOnce) {
    holder.enable_sleep(2.0);
    holder.enable_flush(1e-7f);
    holder.prepare(48000.0);
    fx->level = 5e-8f;
    EXPECT_EQ(process(2), 0);

    // Two more blocks of 256 would carry a plain sum past the largest int.
    params.input_silence = params.output_silence = std::numeric_limits<int>::max() - 10;
    EXPECT_EQ(process(2), 0);

    input->right[255] = 1e-30f;
    EXPECT_EQ(process(1), 1);
    input->right[255] = 0.0f;
    // Two seconds are 375 blocks, and the block that completes them is already skipped.
    EXPECT_EQ(process(400), 96000 / 256 - 1);

    fx->level = 2e-7f;
    input->left[0] = std::nanf("");
    EXPECT_EQ(process(1), 1);
    input->left[0] = 0.0f;
    EXPECT_EQ(process(400), 400) << "a tail keeps it awake";
}

TEST_F(Holder, ASleepingEffectRepeatsNothingOfAnEarlierLongerBlock) {
    holder.enable_sleep(0.01);
    holder.prepare(48000.0);
    fill(*input, 1.0f);
    fx->level = 1.0f;
    process(2);

    fill(*input, 0.0f);
    fx->level = 0.0f;
    // These 1600 silent samples outlast the 480 of the sleep time but span only the first 16
    // places of a block.
    process(100, 16);
    EXPECT_EQ(process(1), 0);
    EXPECT_FALSE(holder.output->has_signal(MAX_BLOCK_SIZE));
}

TEST_F(Holder, CopiesShareTheRateAndTheResetRequest) {
    FxHolder copy = holder;
    copy.prepare(48000.0);
    holder.prepare(48000.0);
    EXPECT_EQ(fx->preparations, 1);

    copy.request_reset();
    // Empty blocks still carry out the reset, once for both copies.
    process(2, 0);
    EXPECT_EQ(fx->resets, 1);
    EXPECT_EQ(fx->blocks, 0);
}

} // namespace
} // namespace zent
