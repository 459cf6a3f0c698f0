/*
 * Checks a gated envelope by stepping it and watching its state and output. Three of the tests
 * take their envelope from one helper, which sets the sample rate and opens the gate, and then
 * count steps, switch the gate or compare whole blocks with single steps. The last test looks at a
 * curve that is rendered in one call.
 */
#include "dsp/analog_adsr.h"

#include <gtest/gtest.h>

namespace zent {
namespace {

using State = AnalogADSR::State;

AnalogADSR gated_envelope(float attack_s, float decay_s, float sustain, float release_s) {
    AnalogADSR envelope;
    // The rate has to be known: without one, attack and decay take a single step each.
    envelope.sample_rate = 48000.0;
    envelope.update(attack_s, decay_s, sustain, release_s, 0.3f, 0.001f, 1.0f);
    envelope.gate_on();
    return envelope;
}

// Counts the step that changes the state too. The state must be one that ends by itself, such as
// attack or decay; in sustain the loop would not end.
int steps_to_leave(AnalogADSR& envelope, State state) {
    int steps = 0;
    for (; envelope.state == state; ++steps)
        envelope.step();
    return steps;
}

TEST(AnalogADSR, FullScaleSegmentsTakeTheirTime) {
    auto envelope = gated_envelope(0.5f, 0.25f, 0.0f, 1.0f);
    // Half of the attack of 0.5 s, or 24000 steps, so that 12000 are left for the count below.
    envelope.process(12000);
    EXPECT_NEAR(envelope.output, 0.6755, 1e-4);
    EXPECT_NEAR(steps_to_leave(envelope, State::attack), 12000, 1);
    EXPECT_NEAR(steps_to_leave(envelope, State::decay), 12000, 1);

    envelope.process(1000);
    EXPECT_EQ(envelope.state, State::sustain) << "a sustain level of 0 does not end the note";
    envelope.gate_off();
    envelope.step();
    EXPECT_TRUE(envelope.is_idle());
}

TEST(AnalogADSR, SegmentsAreInstantBeforeTheSampleRateIsKnown) {
    AnalogADSR envelope;
    envelope.update(1.0f, 1.0f, 0.5f, 1.0f, 0.0f, 0.0f, 1.0f);
    envelope.gate_on();
    EXPECT_EQ(envelope.step(), 1.0);
    EXPECT_EQ(envelope.step(), 0.5);
}

TEST(AnalogADSR, GatesAndSustainChanges) {
    auto envelope = gated_envelope(0.1f, 0.01f, 0.5f, 1.0f);
    envelope.process(1000);
    const double reached = envelope.output;
    envelope.gate_off();
    EXPECT_NEAR(envelope.step(), reached, 1e-3);
    EXPECT_LT(envelope.output, reached);

    // A new gate starts the attack from 0 and not from the level that the release had reached.
    envelope.gate_on();
    EXPECT_EQ(envelope.output, 0.0);

    // One second outlasts the 5280 steps of attack and decay, so the envelope sustains before its
    // level is changed.
    envelope.process(48000);
    envelope.update(0.1f, 0.01f, 0.9f, 1.0f, 0.3f, 0.001f, 1.0f);
    envelope.process(100);
    EXPECT_EQ(envelope.output, 0.5) << "an envelope that already sustains stays where it is";

    envelope.reset();
    envelope.gate_off();
    EXPECT_TRUE(envelope.is_idle());
}

TEST(AnalogADSR, BlocksMatchSingleSteps) {
    auto by_block = gated_envelope(0.02f, 0.1f, 0.1f, 0.05f);
    auto by_step = by_block;
    // Block 6 starts at step 1536, after the attack of 960, and block 30 at step 7680, which
    // leaves as many steps again for a release of 2400.
    for (int block = 0; block < 60; ++block) {
        for (auto* envelope : {&by_block, &by_step}) {
            // A sustain level raised above the running decay ends it at once.
            if (block == 6)
                envelope->update(0.02f, 0.1f, 0.8f, 0.05f, 0.3f, 0.001f, 1.0f);
            if (block == 30)
                envelope->gate_off();
        }
        by_block.process(256);
        for (int i = 0; i < 256; ++i)
            by_step.step();
        ASSERT_EQ(by_block.state, by_step.state) << block;
        ASSERT_NEAR(by_block.output, by_step.output, 1e-9) << block;
    }
    EXPECT_TRUE(by_block.is_idle());
}

TEST(AnalogADSR, RenderedCurveMarksItsSegments) {
    const auto curve = AnalogADSR::render_curve(1000.0, 0.1f, 0.2f, 0.5f, 50, 0.3f, 0.3f, 0.01f);
    EXPECT_EQ(curve.samples.getFirst(), 0.0f);
    EXPECT_NEAR(curve.decay_start, 100, 1);
    EXPECT_EQ(curve.samples[curve.decay_start], 1.0f);
    EXPECT_GT(curve.samples[curve.sustain_start - 1], 0.5f);
    EXPECT_EQ(curve.samples[curve.sustain_start], 0.5f);
    EXPECT_EQ(curve.release_start - curve.sustain_start, 49);
    EXPECT_LT(curve.samples[curve.release_start + 1], 0.5f);
    EXPECT_EQ(curve.end, curve.samples.size() - 1);
    EXPECT_EQ(curve.samples.getLast(), 0.0f);
}

} // namespace
} // namespace zent
