/*
 * Runs the effect units directly, without a holder or a rack, and checks their output against
 * worked-out numbers, mostly at 48 kHz. Thin adapters give some units the shape that the shared
 * helpers need: a default constructor, settings that are plain floats, and a process over stereo
 * buffers. One helper drives a unit to the ends of its settings, another listens for loops that
 * never die out, and the other tests mostly send impulses, sines or noise through one unit. A unit
 * is prepared before any signal runs through it.
 */
#include "core/playhead.h"
#include "core/resources.h"
#include "effects/clouds/clouds_reverb.h"
#include "effects/shimmer/shimmer.h"
#include "effects/units/chorus.h"
#include "effects/units/phaser.h"
#include "effects/units/simple_reverb.h"
#include "effects/units/stereo_delay2.h"
#include "support/dsp_harness.h"
#include "support/effects/fx_signals.h"

#include <gmock/gmock.h>

#include <numeric>

namespace zent {
namespace {

using namespace test;

constexpr int RATE = 48000;

struct Delay : StereoDelay2 {
    explicit Delay(const std::shared_ptr<Playhead>& host = std::make_shared<Playhead>())
        : StereoDelay2(5000, host), bpm(host->bpm) {}

    // Refers to the playhead's own tempo, so that a test can change it without keeping the
    // playhead.
    std::atomic<double>& bpm;
};

struct TappedDelay : StereoDelay {
    TappedDelay() : StereoDelay(1000) {}

    void prepare(double sample_rate) override {
        StereoDelay::prepare(sample_rate);
        // tap_ms is read only here, so a new value has no effect before the next prepare.
        set_tap_times(tap_ms, tap_ms, tap_ms, tap_ms);
    }

    float tap_ms = 10.0f;
};

// Hands the pitch over before every block, which turns it into a plain float setting like the
// others.
struct Shifter : PitchShift {
    void process(const StereoBuffer& input, StereoBuffer& output, int n) {
        set_pitch(pitch);
        PitchShift::process(input, output, n);
    }

    float pitch = 0.0f;
};

// The convolver takes a single channel, so this adapter feeds it the left one and drops the right.
struct LeftConv : Conv {
    void process(const StereoBuffer& input, StereoBuffer& output, int n) { Conv::process(input.left, output, n); }
};

template <typename Unit>
struct Extremes {
    // A pointer to a member of a base class converts to this type, so inherited settings such as
    // Delay's feedback fit as well.
    float Unit::*setting;
    float low, high;
};

/// Every setting at its low end, then at its high end, then every other one high.
template <typename Unit>
void expect_bounded(std::vector<Extremes<Unit>> settings, DspLimits limits = {}) {
    // Bit i decides setting i. 0x55 raises settings 0, 2 and 4, and 0xaa raises 1, 3 and 5; eight
    // bits are enough for the longest table, which has six.
    for (const unsigned high_bits : {0u, ~0u, 0x55u, 0xaau}) {
        const auto make_unit = [&](double sample_rate) -> BlockProcessor {
            // Each call builds a new unit, so nothing rings on from an earlier run. The returned
            // processor shares ownership and keeps the unit alive after this function has ended.
            auto unit = std::make_shared<Unit>();
            for (size_t i = 0; i < settings.size(); ++i)
                (*unit).*settings[i].setting = (high_bits >> i & 1) != 0 ? settings[i].high : settings[i].low;
            // The settings are already in place here, so the unit is prepared at the extremes
            // instead of moving there later.
            unit->prepare(sample_rate);
            return [unit](float* left, float* right, int n) {
                StereoBuffer block(left, right, n);
                // Input and output are the same buffer, so the unit also has to cope with working
                // in place.
                unit->process(block, block, n);
            };
        };
        EXPECT_TRUE(stays_bounded(make_unit, limits)) << "high settings: " << std::hex << high_bits;
    }
}

TEST(FxExtremes, Chorus) {
    // A line at full feedback all but sums its input, up to a thousandfold.
    expect_bounded<Chorus>(
        {{&Chorus::depth, 0, 1}, {&Chorus::speed, 0, 1}, {&Chorus::feedback, 0, 1}, {&Chorus::number, 0, 1}},
        {.max_output = 100.0f});
}

TEST(FxExtremes, Phaser) {
    // Full feedback resonates a hundredfold, and the fastest sweep pumps that up several times more.
    expect_bounded<Phaser>({{&Phaser::rate, 0.0001f, 99},
                            {&Phaser::depth, 0, 1},
                            {&Phaser::centre, 20, 20000},
                            {&Phaser::feedback, -0.99f, 0.99f}},
                           {.max_output = 1000.0f, .seconds_per_stimulus = 0.2});
}

TEST(FxExtremes, Reverbs) {
    expect_bounded<SimpleReverb>(
        {{&SimpleReverb::size, 0, 1}, {&SimpleReverb::width, 0, 1}, {&SimpleReverb::damping, 0, 1}});
    expect_bounded<CloudsReverb>({{&CloudsReverb::early, 0, 1},
                                  {&CloudsReverb::lush, 0, 1},
                                  {&CloudsReverb::type, 0, 1},
                                  {&CloudsReverb::size, 0, 1}},
                                 {.seconds_per_stimulus = 0.08});
}

TEST(FxExtremes, Delays) {
    expect_bounded<Delay>({{&Delay::feedback, 0, 1},
                           {&Delay::time_ms, 5, 5000},
                           {&Delay::lowpass_hz, 20, 20000},
                           {&Delay::highpass_hz, 20, 20000},
                           {&Delay::ping_pong, 0, 1},
                           {&Delay::sync, 0, 1}});
    // The taps reach twice the 1000 the delay is built with, and mix leaves 0 to 1 at both ends,
    // so values out of range have to stay bounded too.
    expect_bounded<TappedDelay>({{&TappedDelay::feedback_1, 0, 0.95f},
                                 {&TappedDelay::tap_ms, 0, 2000},
                                 {&TappedDelay::mix, -1, 2},
                                 {&TappedDelay::cross, 0, 1},
                                 {&TappedDelay::feedback_2, 0, 0.95f}},
                                {.max_output = 20.0f});
}

TEST(FxExtremes, ShimmerAndItsStages) {
    expect_bounded<Shimmer>({{&Shimmer::size, 0, 1},
                             {&Shimmer::cutoff_hz, 20, 20000},
                             {&Shimmer::resonance, 0, 0.5f},
                             {&Shimmer::pitch, -12, 12}},
                            {.max_output = 1.0f});
    // The pitch goes past the octave at which the shift stops, and the convolver's two settings
    // leave 0 to 1 on both sides.
    expect_bounded<Shifter>({{&Shifter::pitch, -20, 20}, {&Shifter::mix, 0, 1}}, {.seconds_per_stimulus = 0.06});
    expect_bounded<LeftConv>({{&LeftConv::wet, -1, 2}, {&LeftConv::width, -1, 2}}, {.seconds_per_stimulus = 0.003});
}

/// Where the rack flushes an effect's output to zero.
constexpr float RACK_FLUSH_LEVEL = 1e-7f;

/// The loudest sample in the last second after a burst of noise and then `seconds` of silence.
template <typename Unit>
float peak_at_the_end(Unit& unit, int seconds) {
    unit.prepare(RATE);
    auto burst = white_noise(RATE / 2);
    // The added samples are zeros. For 60 seconds the signal is 61 seconds long with noise in the
    // first half second, and the peak is taken from the last second alone.
    burst.resize(static_cast<size_t>((seconds + 1) * RATE));
    const auto out = run(unit, burst, burst);
    return std::max(peak_of(std::span(out.left).last(RATE)), peak_of(std::span(out.right).last(RATE)));
}

// JUCE's rounding once kept a cycle going in both loops, some 90 dB down in the reverb, for ever.
TEST(FxTails, TheLoopsFallBelowTheFlushLevel) {
    for (const auto& [size, damping, width] : {std::tuple{1.0f, 0.0f, 1.0f}, {0.5f, 0.5f, 0.5f}, {0.0f, 1.0f, 1.0f}}) {
        SimpleReverb reverb;
        reverb.size = size;
        reverb.damping = damping;
        reverb.width = width;
        EXPECT_LT(peak_at_the_end(reverb, 60), RACK_FLUSH_LEVEL) << size << " " << damping << " " << width;
    }
    // The second pair is the slow one: at 0.9 per 500 ms the level needs about 153 passes, some 77
    // seconds, to fall to 1e-7.
    for (const auto& [feedback, time_ms] : {std::pair{0.5f, 100.0f}, {0.9f, 500.0f}}) {
        Delay delay;
        delay.feedback = feedback;
        delay.time_ms = time_ms;
        delay.highpass_hz = 20.0f;
        EXPECT_LT(peak_at_the_end(delay, 120), RACK_FLUSH_LEVEL) << feedback << " " << time_ms;
    }
}

TEST(Delay, EchoesAfterItsTimeOrTheSyncedOne) {
    constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
    // A tempo that is zero, negative, vanishingly small, huge or not a number must give the same
    // 256 ms as 120 bpm.
    const struct {
        float time_ms, sync;
        double bpm;
        int expected_ms;
    } cases[] = {{100, 0, 120, 100}, {500, 1, 120, 256},    {5000, 1, 30, 4096},         {500, 1, 0, 256},
                 {500, 1, -60, 256}, {500, 1, 1e-320, 256}, {500, 1, NOT_A_NUMBER, 256}, {500, 1, 1e300, 256}};

    for (const auto& [time_ms, sync, bpm, expected_ms] : cases) {
        Delay delay;
        delay.time_ms = time_ms;
        delay.sync = sync;
        delay.bpm = bpm;
        delay.prepare(RATE);
        const auto echo = run(delay, impulse(48 * expected_ms + 100));
        // The line adds one sample, so 100 ms come out at 4801. The input is a single impulse, and
        // a dry share of it would put a peak at 0.
        EXPECT_EQ(peak_index(echo.left), 48 * expected_ms + 1) << time_ms << " ms at " << bpm;
        EXPECT_EQ(peak_of(echo.right), 0.0f);
    }
}

TEST(Delay, PingPongStartsOnTheRightAndAlternatesInSign) {
    Delay delay;
    delay.time_ms = 100.0f;
    delay.feedback = 0.5f;
    delay.ping_pong = 1.0f;
    delay.prepare(RATE);
    // The burst is 50 whole periods, and its 2400 samples are half the distance between echoes, so
    // no echo runs into the next.
    const auto burst = sine_wave(1000.0, 1.0f, 2400);
    auto input = burst;
    input.resize(4 * 4801);
    const auto output = run(delay, input);

    const auto gain_of_echo = [&](const std::vector<float>& channel, int number) {
        // A sine of amplitude 1 has an energy of 1200 over 2400 samples, so this quotient is the
        // gain of the echo with its sign.
        return std::inner_product(burst.begin(), burst.end(), channel.begin() + number * 4801, 0.0) / 1200.0;
    };
    // From 0.7 each echo has half the level of the one before, the opposite sign and the other
    // side: 0.7, then -0.35, then 0.175.
    const double left_gains[] = {0.0, 0.0, -0.35, 0.0}, right_gains[] = {0.0, 0.7, 0.0, 0.175};
    for (int number = 0; number < 4; ++number) {
        EXPECT_NEAR(gain_of_echo(output.left, number), left_gains[number], 0.005) << number;
        EXPECT_NEAR(gain_of_echo(output.right, number), right_gains[number], 0.005) << number;
    }
}

TEST(Delay, KeepsItsCutoffAndTimeWhenTheRateChanges) {
    Delay delay;
    delay.time_ms = 100.0f;
    delay.lowpass_hz = 1000.0f;
    delay.prepare(RATE);
    // A block at the old rate comes first, so that the second prepare meets a unit that has
    // already run.
    run(delay, std::vector<float>(256));

    delay.prepare(96000.0);
    const auto echo = run(delay, sine_wave(1000.0, 1.0f, 28800, 96000.0)).left;
    // 9600 samples are 100 ms at the new rate; a time kept as a count of samples would let the
    // echo in after half of them.
    EXPECT_EQ(peak_of(std::span(echo).first(9600)), 0.0f);
    // At its cutoff the lowpass passes the square root of one half, so the 1000 Hz must still be
    // 1000 Hz at 96 kHz.
    EXPECT_NEAR(amplitude_at(std::span(echo).last(9600), 1000.0, 96000.0), std::sqrt(0.5), 0.005);
}

TEST(TappedDelay, CrossesItsEchoesAndTakesItsTimesAtOnceAtANewRate) {
    TappedDelay delay;
    delay.set_mix_feedback(1.0f, 0.5f);
    delay.set_cross(1.0f);
    for (const int rate : {48000, 96000}) {
        delay.prepare(rate);
        run(delay, std::vector<float>(1024));
        const auto echo = run(delay, impulse(4000));
        // 10 ms are 480 samples at first and 960 in the second round, where a time still gliding
        // up from 480 would miss the expected place.
        const auto tap = static_cast<size_t>(rate / 100);
        EXPECT_NEAR(echo.right[tap], 1.0f, 1e-3f);
        // The second pass crosses back to the left with its sign turned and takes one sample more:
        // 2 * 480 + 1 = 961 at 48 kHz.
        EXPECT_NEAR(echo.left[2 * tap + 1], -0.475f, 1e-3f);
    }
}

TEST(Chorus, HasFixedLinesThatCrossTheChannels) {
    Chorus chorus;
    const std::pair<float, float> lines[] = {{3.8115f, 3.7506f}, {3.9013f, 9.7852f}, {0.8073f, 5.1758f}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(chorus.get_line(i).delay_ms, lines[i].first, 1e-4f);
        EXPECT_NEAR(chorus.get_line(i).full_speed_hz, lines[i].second, 1e-4f);
    }

    chorus.depth = chorus.number = 0.0f;
    chorus.prepare(RATE);
    // 3.9013 ms are 187.26 samples and the line adds one, so the echo falls between samples 188
    // and 189, which share it 0.74 to 0.26.
    const auto echo = run(chorus, impulse(500));
    EXPECT_EQ(peak_of(echo.left), 0.0f);
    // Line 1 alone, 188.26 samples long, halved since two lines run.
    EXPECT_NEAR(echo.right[188], 0.74f / 2, 0.005f);
    EXPECT_NEAR(echo.right[189], 0.26f / 2, 0.005f);
    // Twice 188.26 is about 376.5, so this sample belongs to the second trip through the line.
    EXPECT_LT(echo.right[376], 0.0f) << "the feedback is subtracted";
}

TEST(Phaser, AtRestIsAnAllPassFromTheFirstSample) {
    for (const double hz : {100.0, 300.0, 5000.0}) {
        Phaser phaser;
        phaser.depth = 0.0f;
        phaser.prepare(RATE);
        const auto output = run(phaser, sine_wave(hz, 0.5f, 9600)).left;
        // An all-pass turns only the phase, while a dry share added to it would change the
        // amplitude. The 4800 samples hold whole periods of all three tones: 10, 30 and 500.
        EXPECT_NEAR(amplitude_at(std::span(output).last(4800), hz), 0.5, 0.002) << hz;
    }

    Phaser phaser;
    phaser.prepare(RATE);
    // Six stages at 500 Hz pass 0.9366^6 of an impulse at once. Any dry share would add to that.
    EXPECT_NEAR(run(phaser, impulse(1)).left[0], 0.675f, 0.005f);
}

/// Half a second of noise through our phaser or through JUCE's, fully wet, in blocks of 37.
Stereo run_phaser(double sample_rate, float centre_hz, float depth, bool through_juce) {
    constexpr int BLOCK = 37;
    Phaser ours;
    juce::dsp::Phaser<float> theirs;
    theirs.setMix(1.0f);
    ours.prepare(sample_rate);
    theirs.prepare({sample_rate, MAX_BLOCK_SIZE, 2});

    const int length = static_cast<int>(sample_rate / 2);
    // Different noise on each side, so that channels swapped or mixed would show up in the
    // comparison.
    auto left = white_noise(length, 1), right = white_noise(length, 2);
    for (size_t start = 0; start < left.size(); start += BLOCK) {
        // 24000 samples make 648 blocks of 37 and a last one of 24.
        const int n = std::min(BLOCK, static_cast<int>(left.size() - start));
        // The block lies over the vectors themselves, so the noise is overwritten and left and
        // right end up as the output.
        StereoBuffer block(left.data() + start, right.data() + start, n);
        ours.rate = 3.0f;
        ours.depth = depth;
        ours.centre = centre_hz;
        ours.feedback = 0.7f;
        if (through_juce) {
            // Both phasers take their settings from the same fields, so the two runs cannot drift
            // apart in what they ask for.
            theirs.setRate(ours.rate);
            theirs.setDepth(ours.depth);
            theirs.setCentreFrequency(ours.centre);
            theirs.setFeedback(ours.feedback);
            juce::dsp::AudioBlock<float> audio(block.channels.data(), 2, static_cast<size_t>(n));
            theirs.process(juce::dsp::ProcessContextReplacing<float>(audio));
        } else {
            ours.process(block, block, n);
        }
    }
    return {std::move(left), std::move(right)};
}

TEST(Phaser, IsJucesPhaserWithoutTheDrySignal) {
    for (const float centre_hz : {20.0f, 500.0f, 15000.0f}) {
        const auto ours = run_phaser(48000.0, centre_hz, 0.8f, false);
        const auto theirs = run_phaser(48000.0, centre_hz, 0.8f, true);
        EXPECT_THAT(ours.left, testing::Pointwise(testing::FloatNear(1e-5f), theirs.left)) << centre_hz;
        EXPECT_THAT(ours.right, testing::Pointwise(testing::FloatNear(1e-5f), theirs.right)) << centre_hz;
    }
}

TEST(Phaser, ACentreAboveTheHighestCutoffHoldsTheSweepThere) {
    // At 32 kHz the cutoffs end at 15680 Hz, and 20000 Hz lies 0.037 above the top of the sweep's scale, more than the
    // sweep swings at this depth.
    const auto held = run_phaser(32000.0, 20000.0f, 0.06f, false);
    const auto at_the_top = run_phaser(32000.0, 15680.0f, 0.0f, false);
    // Once the chain has forgotten the first 50 ms, in which the depth ramps from where it starts, 0.5.
    const auto settled = [](const std::vector<float>& samples) { return std::span(samples).last(4000); };
    EXPECT_THAT(settled(held.left), testing::Pointwise(testing::FloatNear(1e-4f), settled(at_the_top.left)));
}

TEST(SimpleReverb, LetsNeitherTheDrySignalNorDcThrough) {
    SimpleReverb reverb;
    reverb.prepare(RATE);
    const std::vector<float> constant(4 * RATE, 1.0f);
    const auto output = run(reverb, constant, constant).left;
    // The constant starts at the first sample, where a dry share would be heard at once; the
    // reverb itself answers later.
    EXPECT_EQ(peak_of(std::span(output).first(1000)), 0.0f);
    EXPECT_GT(peak_of(output), 0.01f);
    // Four seconds in, the input is still 1, so near silence here means that the constant itself
    // is held back.
    EXPECT_LT(peak_of(std::span(output).last(1000)), 1e-4f);
}

TEST(PitchShift, ShiftsByAnOctaveAtMost) {
    // 20 semitones give the same 880 Hz as 12, since the shift ends at an octave.
    for (const auto& [pitch, hz] : {std::pair{12.0f, 880}, {-12.0f, 220}, {0.0f, 440}, {20.0f, 880}}) {
        Shifter shifter;
        shifter.pitch = pitch;
        shifter.mix = 1.0f;
        shifter.prepare(RATE);
        const auto output = run(shifter, sine_wave(440.0, 0.25f, RATE)).left;
        EXPECT_NEAR(strongest_hz(std::span(output).last(RATE / 2)), hz, 15) << pitch;
    }
}

TEST(PitchShift, RedesignsItsFilterForANewRate) {
    Shifter shifter;
    shifter.pitch = 12.0f;
    shifter.mix = 0.0f;
    for (const double rate : {48000.0, 96000.0}) {
        shifter.prepare(rate);
        const auto output = run(shifter, sine_wave(10000.0, 1.0f, 9600, rate)).left;
        // At this pitch the filter is 3 dB down at 10 kHz. Coefficients kept from 48 kHz would put
        // that point at 20 kHz once the rate doubles, and the tone would come through louder.
        EXPECT_NEAR(amplitude_at(std::span(output).last(4800), 10000.0, rate), std::sqrt(0.5), 0.005) << rate;
    }
}

TEST(Shimmer, TheRightSideIsTheLeftOneLater) {
    Shimmer shimmer;
    shimmer.prepare(RATE);
    const auto output = run(shimmer, sine_wave(440.0, 0.1f, RATE / 2));
    EXPECT_GT(peak_of(output.left), 0.01f);
    // The right side repeats the left one sample for sample, 961 samples later, so the comparison
    // is exact.
    EXPECT_TRUE(std::equal(output.right.begin() + 961, output.right.end(), output.left.begin()));
}

TEST(Shimmer, ItsResponseIsNoiseThatDoesNotDecay) {
    const auto [samples, sample_rate] = load_impulse_response();
    // Asserted, not merely expected, because the reads below go through all 41531 samples of two
    // channels.
    ASSERT_EQ(samples.getNumSamples(), 41531);
    ASSERT_EQ(samples.getNumChannels(), 2);
    EXPECT_EQ(sample_rate, 44100.0);
    EXPECT_EQ(find_resource("wn_short_wav").size() / 41531, 6u) << "bytes in a frame of two 24-bit samples";
    EXPECT_TRUE(std::equal(samples.getReadPointer(0), samples.getReadPointer(0) + 41531, samples.getReadPointer(1)));

    const auto in_db = [](float gain) { return juce::Decibels::gainToDecibels(gain); };
    EXPECT_NEAR(in_db(samples.getRMSLevel(0, 0, 41531)), -13.4f, 0.1f);
    // The last 4531 samples are as loud as the whole, which a decaying response could not be.
    EXPECT_NEAR(in_db(samples.getRMSLevel(0, 37000, 4531)), -13.4f, 0.3f);
    EXPECT_NEAR(in_db(samples.getMagnitude(0, 41531)), -1.5f, 0.3f);
}

} // namespace
} // namespace zent
