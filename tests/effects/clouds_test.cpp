/*
 * Checks the Clouds reverb from its random values up: lines and taps at the default settings,
 * single stages fed with an impulse, and the whole reverb for repeatable sound. The helper struct
 * sets its parameters before it prepares the reverb and gives the tests a view into the left
 * channel, from which they copy stages to run alone.
 */
#include "effects/clouds/clouds_reverb.h"
#include "effects/clouds/seeded_randoms.h"
#include "support/effects/fx_signals.h"

#include <gtest/gtest.h>

#include <thread>

namespace zent {
namespace {

using namespace CloudsFX;
using namespace test;

struct DefaultClouds : CloudsReverb {
    explicit DefaultClouds(double sample_rate, float new_type = 0.5f, juce::int64 seed = 1) : CloudsReverb(seed) {
        early = 0.7f;
        lush = 0.3f;
        type = new_type;
        prepare(sample_rate);
    }

    const RevChannel& channel = get_controller().get_left();
};

/// Runs an impulse through a copy of one of the reverb's stages.
template <typename Stage>
std::vector<float> impulse_response_of(Stage stage, size_t length) {
    std::vector<double> samples(length);
    // length must be at least 1 for this write.
    samples[0] = 1.0;
    for (size_t start = 0; start < length; start += MAX_BLOCK_SIZE)
        stage.process(std::span(samples).subspan(start, std::min<size_t>(MAX_BLOCK_SIZE, length - start)));
    return {samples.begin(), samples.end()};
}

TEST(Clouds, RandomValuesFollowFromTheSeed) {
    const auto values = hash_randoms(1, 9);
    ASSERT_EQ(values.size(), 9u);
    EXPECT_NEAR(values[0], 0.213404, 1e-6);
    EXPECT_NEAR(values[1], 0.649403, 1e-6);
    EXPECT_NEAR(values[8], 0.856692, 1e-6);
    EXPECT_EQ(mixed_randoms(1, 9, 0.0), values);
    // With a mix of 1 the values are those of another seed: -2 leads to the values of seed 1, its
    // bitwise complement.
    EXPECT_EQ(mixed_randoms(-2, 9, 1.0), values);
}

TEST(Clouds, LinesAndTapsAtTheDefaults) {
    DefaultClouds clouds(48000.0);
    const auto lines = clouds.channel.get_lines();
    const std::pair<int, double> expected[] = {{3674, 0.756}, {7835, 0.550}, {6407, 0.614}, {7286, 0.574}};
    ASSERT_EQ(lines.size(), 4u);
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].delay.delay, expected[i].first);
        EXPECT_NEAR(lines[i].feedback, expected[i].second, 0.001);
    }

    const auto taps = clouds.channel.get_taps().get_taps();
    ASSERT_EQ(taps.size(), 25u);
    EXPECT_EQ(taps[0].position, 0);
    EXPECT_EQ(taps[1].position, 175);
    EXPECT_EQ(taps[2].position, 921);
    EXPECT_EQ(taps[24].position, 15547);

    clouds.lush = 1.0f;
    // The new value takes effect when audio is processed: this run raises the number of lines from
    // 4 to 12.
    run(clouds, impulse(1));
    ASSERT_EQ(clouds.channel.get_lines().size(), 12u);
    EXPECT_EQ(clouds.channel.get_lines()[4].diffuser.seed, -1789967296);
}

TEST(Clouds, LongDelaysFitAtHighRates) {
    // auto copies the delay while the temporary reverb still lives; the reverb is gone at the end
    // of the statement.
    auto delay = DefaultClouds(96000.0, 0.0f).channel.get_lines()[1].delay;
    // Modulation would move the peak away from the plain delay, which is about 1.5 s here.
    delay.mod_amount = 0.0;
    EXPECT_EQ(peak_index(impulse_response_of(delay, 150000)), 143764);

    const auto taps = DefaultClouds(192000.0).channel.get_taps();
    // The last tap lies at 15547 at 48 kHz, so near 62188 at four times the rate, which 70000
    // samples still cover.
    const auto reflections = impulse_response_of(taps, 70000);
    for (const auto [position, gain] : taps.get_taps())
        EXPECT_FLOAT_EQ(reflections.at(static_cast<size_t>(position)), static_cast<float>(gain)) << position;
}

TEST(Clouds, ALineIsHeardAgainAfterItsDelayAndTheWayBack) {
    FxRandom random(1);
    RevLine line(48000, random);
    line.delay.allocate(100);
    line.delay.delay = 100;
    line.diffuser.allocate(1.0, 0.0); // With no feedback in its one stage, it delays by one sample.
    line.feedback = 0.5;

    std::vector<double> input(8448), heard(input.size());
    input[0] = 1.0;
    // These spans are not cut at the end, so 8448 must be a whole number of blocks.
    for (size_t start = 0; start < input.size(); start += MAX_BLOCK_SIZE)
        line.process(std::span(input).subspan(start, MAX_BLOCK_SIZE), std::span(heard).subspan(start));
    EXPECT_EQ(heard[1], 1.0);
    EXPECT_EQ(heard[1 + 100 + 8192], 0.0);
    // The impulse leaves the diffuser at 1, spends 100 samples in the delay and 8192 on the way
    // back, and passes the diffuser again. It is heard at 8294, halved by the feedback and with
    // its sign turned.
    EXPECT_EQ(heard[1 + 100 + 8192 + 1], -0.5);
}

TEST(Clouds, TheSoundDependsOnTheSeedAndNotOnTheBlockLength) {
    const auto render = [](juce::int64 seed, int block_size) {
        DefaultClouds clouds(48000.0, 0.5f, seed);
        return run(clouds, white_noise(20000), {}, block_size).left;
    };
    const auto reference = render(1, MAX_BLOCK_SIZE);
    EXPECT_TRUE(render(1, 37) == reference);
    EXPECT_TRUE(render(1, 10000) == reference);
    EXPECT_FALSE(render(2, MAX_BLOCK_SIZE) == reference);
}

TEST(CloudsThreads, OneCanBeMadeWhileAnotherRuns) {
    DefaultClouds running(22050.0);
    // Must be declared after the reverb that it runs. Locals are destroyed in reverse order, so
    // the jthread joins before that reverb goes away.
    std::jthread audio([&] { EXPECT_LT(peak_of(run(running, white_noise(50000)).left), 4.0f); });
    const DefaultClouds second(22050.0);
}

} // namespace
} // namespace zent
