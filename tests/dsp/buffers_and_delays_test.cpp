/*
 * Checks the memory and timing rules of sample buffers and delays: what a view shares with its
 * arrays, how large a delay line becomes, where a read lands between samples and how a delay time
 * glides. The feedback ring is checked for a latency that does not depend on the block length.
 */
#include "dsp/audio_buffers.h"
#include "dsp/delay_line.h"

#include <gmock/gmock.h>

#include <limits>

namespace zent {
namespace {

TEST(StereoBuffer, AViewWorksOnTheViewedMemoryAndOnlyOnTheFirstSamples) {
    float left[]{1, 2, 3}, right[]{4, 5, 6};
    StereoBuffer view(left, right, 3);
    StereoBuffer owned(3);

    owned.copy_from(view, 2);
    view.clear(1);

    EXPECT_THAT(left, testing::ElementsAre(0, 2, 3));
    EXPECT_THAT(right, testing::ElementsAre(0, 5, 6));
    // The copy was taken before the clear and spans two samples; the third still holds the 0 it
    // was made with.
    EXPECT_THAT(std::vector(owned.channels[1], owned.channels[1] + 3), testing::ElementsAre(4, 5, 0));
}

TEST(StereoBuffer, AnythingButZeroWithinTheLengthIsSignal) {
    for (const float x : {1e-30f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        for (const size_t channel : {0u, 1u}) {
            StereoBuffer buffer(8);
            buffer.channels[channel][4] = x;
            EXPECT_TRUE(buffer.has_signal(5));
            EXPECT_FALSE(buffer.has_signal(4));
            EXPECT_FALSE(buffer.has_signal(-1));
        }
    }
}

TEST(DelayLine, HoldsItsTimeAndOneBlockInAPowerOfTwo) {
    // 20 ms at 44.1 kHz are 882 samples, which alone would fit in 1024; the room for a block takes
    // the size to 2048.
    for (const auto& [rate, ms, size] :
         {std::tuple{48000.0, 1000.0f, 65536}, {44100.0, 5000.0f, 262144}, {44100.0, 20.0f, 2048}}) {
        DelayLine line;
        line.write(1.0f);
        line.resize(rate, ms);
        EXPECT_EQ(line.size, size);
        EXPECT_EQ(line.write_pos, 0);
    }
}

TEST(DelayLine, ReadsBetweenSamplesAndWrapsTooLongADelay) {
    DelayLine line;
    for (const float x : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f})
        line.write(x);

    EXPECT_EQ(line.read(0, 0.0f), 5.0f);
    // A negative delay reads as far back as a positive one: 1.25 samples back lies between 4 and
    // 3, at 0.75 * 4 + 0.25 * 3.
    EXPECT_EQ(line.read(DelayTime(-1.25f)), 3.75f);
    EXPECT_EQ(line.read(line.size + 1, 0.0f), 4.0f);
}

TEST(DelayTime, TakesItsFirstTargetAtOnceAndGlidesToLaterOnes) {
    DelayTime time;
    time.set_target(882.0f);
    EXPECT_EQ(time.whole, 882);

    time.set_target(900.0f);
    int ticks = 0;
    for (; time.delay != 900.0f && ticks < 100; ++ticks)
        time.tick();
    EXPECT_EQ(ticks, 61);

    time.set_target(899.9f);
    time.tick();
    EXPECT_EQ(time.delay, 899.9f);
}

TEST(FeedbackRing, ReturnsEachSampleOneRingLaterForAnyBlockLength) {
    for (const int block : {1, 37, 256}) {
        // A request for 200 gives a latency of 256, which is also the longest block that can be
        // read whole before it is written.
        FeedbackRing ring(200);
        for (int start = 0; start < 1000; start += block) {
            for (int i = start; i < start + block; ++i)
                ASSERT_EQ(ring.read(), static_cast<float>(std::max(i - 256, 0)));
            for (int i = start; i < start + block; ++i)
                ring.write(static_cast<float>(i));
        }
    }
}

} // namespace
} // namespace zent
