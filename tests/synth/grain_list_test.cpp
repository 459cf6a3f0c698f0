#include "synth/grains/grain_list.h"

#include "support/synth/reference_grain_list.h"
#include "support/test_signals.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <iterator>

namespace zent {
namespace {

class GrainListPath : public testing::TestWithParam<InstructionSet> {
protected:
    void SetUp() override {
        if (GetParam() > best_instruction_set())
            GTEST_SKIP() << "This processor lacks the instructions.";
    }

    std::vector<float> render(GrainList& list, int n) {
        std::vector<float> left(static_cast<size_t>(n)), right(left);
        list.render(left.data(), right.data(), n);
        return left;
    }

    Grain make_grain(int level, double phase, float window_increment, double position, float increment) const {
        return {.phase = phase,
                .attack_increment = window_increment,
                .decay_increment = window_increment,
                .position = position,
                .position_increment = increment,
                .owner = set,
                .level = set->level(level).get(),
                .gain = {1.0f, 1.0f}};
    }

    const std::shared_ptr<const MultiMonoSample> set =
        std::make_shared<MultiMonoSample>(test::white_noise(3000), 48000.0, 440.0, 2);
};

INSTANTIATE_TEST_SUITE_P(, GrainListPath, testing::Values(InstructionSet::SSE2, InstructionSet::AVX2),
                         [](const auto& path) { return path.param == InstructionSet::AVX2 ? "Avx2" : "Sse2"; });

TEST_P(GrainListPath, PlaysWhatTheReferencePlays) {
    juce::Random random(7);
    // On a binary grid the reference's sums are exact, so both lists agree on the sample at which a window turns or a
    // level ends, however long they run.
    const auto on_grid = [&](float high) { return std::floor(random.nextFloat() * high * 4096.0f) / 4096.0f; };
    const auto window_increment = [&] { return 1.0f / 4096.0f + on_grid(random.nextBool() ? 0.002f : 0.3f); };

    for (const auto& [capacity, most_per_block] : {std::pair{1, 1}, {8, 3}, {512, 600}}) {
        GrainList list(capacity, GetParam());
        test::ReferenceGrainList reference(capacity);
        int dropped = 0;

        for (int block = 0; block < (capacity < 512 ? 2000 : 24); ++block) {
            const int n = std::array{256, 1, 37, 0, 255, 8}[static_cast<size_t>(block % 6)];
            for (int i = random.nextInt(most_per_block + 1); i > 0; --i) {
                const int level = random.nextInt(2);
                const double near = std::array{-20, 500, set->level(level)->read_limit - 150}[random.nextInt(3)];
                auto grain = make_grain(level, random.nextBool() ? -1.0 : 0.0, window_increment(),
                                        near + on_grid(200.0f), on_grid(random.nextInt(8) == 0 ? 40.0f : 1.5f));
                grain.decay_increment = window_increment();
                grain.gain = std::array<StereoGain, 3>{{{0.3f, -0.9f}, {1.0f, 0.0f}, {0.0f, 1.0f}}}[random.nextInt(3)];
                grain.boundary_mode = static_cast<BoundaryMode>(random.nextInt(3));
                grain.lane = random.nextInt(); // Tells the grains apart.

                const int offset = random.nextInt(n + 1);
                const bool added = reference.add_grain(grain, offset);
                ASSERT_EQ(list.add_grain(grain, offset), added);
                dropped += added ? 0 : 1;
            }

            const auto tolerance = 1e-5f * static_cast<float>(list.count());
            std::array<std::vector<float>, 2> played, expected;
            played.fill(std::vector(static_cast<size_t>(n), 0.25f));
            expected = played;
            list.render(played[0].data(), played[1].data(), n);
            reference.render(expected[0].data(), expected[1].data(), n);

            for (const size_t channel : {0u, 1u})
                ASSERT_THAT(played[channel], testing::Pointwise(testing::FloatNear(tolerance), expected[channel]))
                    << "block " << block << " with capacity " << capacity;
            ASSERT_EQ(list.count(), reference.count()) << "block " << block;
            for (int slot = 0; slot < list.count(); ++slot)
                ASSERT_EQ(list.grains()[static_cast<size_t>(slot)].lane, reference.lane_of(slot));
        }
        EXPECT_GT(dropped, 0);
    }
}

// The vectors play what the checked read plays, wherever a grain's reads go: forwards, backwards after a turn, round a
// loop and through its crossfade, there and back over a short sound several times in a block, and off either end.
TEST_P(GrainListPath, PlaysInVectorsWhatTheCheckedReadPlays) {
    std::vector<float> framed_tone(200);
    std::ranges::copy(test::sine_wave(1500.0, 0.8f, 1200), std::back_inserter(framed_tone));
    framed_tone.resize(framed_tone.size() + 300);
    const std::shared_ptr<const MultiMonoSample> sources[]{
        set, std::make_shared<MultiMonoSample>(framed_tone, 48000.0, 1500.0, 2)};
    constexpr StereoGain GAINS[]{{0.3f, -0.9f}, {1.0f, 0.0f}, {0.0f, 1.0f}};
    juce::Random random(3);

    for (const auto& source : sources) {
        for (const int level_index : {0, 1}) {
            const MonoSample& level = *source->level(level_index);
            const double starts[]{-30.0,
                                  0.0,
                                  400.0,
                                  level.crossfade_start() - 20.0,
                                  level.turn_end - 10.0,
                                  level.turn_end + 50.0,
                                  level.read_limit - 40.0};
            for (const auto mode : {BoundaryMode::SILENCE, BoundaryMode::REFLECT, BoundaryMode::WRAP}) {
                for (const float increment : {0.37f, 1.0f, 1.4142135f, 3.7f, 40.3f}) {
                    for (const int block_size : {1, 7, 64, 256}) {
                        SCOPED_TRACE(testing::Message()
                                     << "level " << level_index << ", mode " << static_cast<int>(mode) << ", "
                                     << increment << " a step, blocks of " << block_size);
                        GrainList vectors(16, GetParam());
                        GrainList checked(16, GetParam(), GrainReads::CHECKED);
                        for (size_t i = 0; i < std::size(starts); ++i) {
                            auto grain = make_grain(level_index, i % 2 == 0 ? Grain::WINDOW_START : Grain::WINDOW_TOP,
                                                    1.0f / (300.0f + 700.0f * random.nextFloat()),
                                                    starts[i] + random.nextDouble(), increment);
                            grain.owner = source;
                            grain.level = &level;
                            grain.boundary_mode = mode;
                            grain.gain = GAINS[i % std::size(GAINS)];
                            const int offset = random.nextInt(block_size);
                            vectors.add_grain(grain, offset);
                            checked.add_grain(grain, offset);
                        }

                        float loudest = 0.0f;
                        for (int done = 0; done < 2400; done += block_size) {
                            std::array<std::vector<float>, 2> played, expected;
                            played.fill(std::vector(static_cast<size_t>(block_size), 0.25f));
                            expected = played;
                            vectors.render(played[0].data(), played[1].data(), block_size);
                            checked.render(expected[0].data(), expected[1].data(), block_size);
                            for (const size_t channel : {0u, 1u}) {
                                ASSERT_THAT(played[channel],
                                            testing::Pointwise(testing::FloatNear(2e-5f), expected[channel]))
                                    << "at sample " << done;
                                for (const float x : expected[channel])
                                    loudest = std::max(loudest, std::abs(x - 0.25f));
                            }
                            ASSERT_EQ(vectors.count(), checked.count()) << "at sample " << done;
                        }
                        EXPECT_GT(loudest, 0.3f);
                    }
                }
            }
        }
    }
}

TEST_P(GrainListPath, StaysCloseToTheReferenceWhereSumsAreRounded) {
    for (const int level : {0, 1}) {
        const auto grain = make_grain(level, -0.0123, 1.0f / 3600.0f, 100.123456, 1.059463f);
        GrainList list(1, GetParam());
        test::ReferenceGrainList reference(1);
        list.add_grain(grain, 0);
        reference.add_grain(grain, 0);

        std::vector<float> expected(256), right(256);
        reference.render(expected.data(), right.data(), 256);
        EXPECT_THAT(render(list, 256), testing::Pointwise(testing::FloatNear(1e-4f), expected));
    }
}

TEST_P(GrainListPath, AGrainIsSilentBeforeItsOffsetAndACubicReadLiesOneSampleAhead) {
    for (const auto& [level, index] : {std::pair{0, 102}, {1, 101}}) {
        GrainList list(1, GetParam());
        list.add_grain(make_grain(level, Grain::WINDOW_START, 0.125f, 100.0, 1.0f), 40);
        const auto out = render(list, 64);

        EXPECT_EQ(test::peak_of(std::span(out).first(40)), 0.0f);
        EXPECT_FLOAT_EQ(out[40], 0.125f * set->level(level)->data()[index]);
        EXPECT_EQ(list.count(), 0);
        EXPECT_EQ(set.use_count(), 1);
    }
}

// Only a grain that falls silent past the end is dropped there; the others play on until their window ends.
TEST_P(GrainListPath, AGrainPastTheEndIsSilentOrReflects) {
    const MonoSample& level = *set->level(1);
    const int limit = level.read_limit;
    ASSERT_EQ(level.wrap_end(), limit + 1);
    const auto at = [&](int index) { return level.data()[index]; };
    struct Case {
        BoundaryMode mode;
        float after_the_end, a_block_later;
        int count;
    };
    for (const auto& c :
         {Case{BoundaryMode::SILENCE, 0.0f, 0.0f, 0}, {BoundaryMode::REFLECT, at(limit - 1), at(limit - 56), 1}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        GrainList list(1, GetParam());
        auto grain = make_grain(1, Grain::WINDOW_TOP, 0x1p-20f, limit - 9.0, 1.0f);
        grain.boundary_mode = c.mode;
        list.add_grain(grain, 0);

        const auto first = render(list, 64);
        EXPECT_NEAR(first[8], at(limit), 1e-4f);
        EXPECT_NEAR(first[9], c.after_the_end, 1e-4f);
        ASSERT_EQ(list.count(), c.count);
        if (c.count == 1) {
            EXPECT_NEAR(render(list, 64)[0], c.a_block_later, 1e-4f);
        }
    }
}

/// Noise with silence before and after it.
std::vector<float> framed_noise(size_t silent_before, int noise_length, size_t silent_after) {
    std::vector<float> samples(silent_before);
    std::ranges::copy(test::white_noise(noise_length), std::back_inserter(samples));
    samples.resize(samples.size() + silent_after);
    return samples;
}

// A looping grain goes round within the samples that can be heard, in its reads and at the end of a block alike, and
// plays as the reference does: a short sound's octaves are padded to a minimum length, and a decomposed sound begins
// and ends in near silence.
TEST_P(GrainListPath, ALoopingGrainGoesRoundWithinTheSamplesThatCanBeHeard) {
    struct Case {
        std::vector<float> samples;
        int loop_start, loop_end;
    };
    for (const auto& c : {Case{framed_noise(0, 1200, 0), 0, 600}, {framed_noise(200, 1200, 300), 100, 700}}) {
        const auto source = std::make_shared<MultiMonoSample>(c.samples, 48000.0, 440.0, 2);
        const MonoSample& level = *source->level(1);
        // The half-band filter blurs the edges by a few samples.
        ASSERT_NEAR(level.wrap_start, c.loop_start, 8);
        ASSERT_NEAR(level.wrap_end(), c.loop_end, 8);
        ASSERT_GT(level.read_limit, 900);
        ASSERT_GE(level.loop_start - level.crossfade_length, level.wrap_start);
        ASSERT_LE(level.loop_end(), level.wrap_end());

        // At 3 samples a step the grain goes round the loop more than once in a block.
        for (const float increment : {1.0f, 3.0f}) {
            SCOPED_TRACE(testing::Message() << c.samples.size() << " samples, " << increment << " a step");
            GrainList list(1, GetParam());
            test::ReferenceGrainList reference(1);
            auto grain = make_grain(1, Grain::WINDOW_TOP, 0x1p-20f, level.loop_end() - 10.0, increment);
            grain.owner = source;
            grain.level = &level;
            grain.boundary_mode = BoundaryMode::WRAP;
            list.add_grain(grain, 0);
            reference.add_grain(grain, 0);
            for (int block = 0; block < 4; ++block) {
                std::vector<float> expected(256), right(256);
                reference.render(expected.data(), right.data(), 256);
                const auto played = render(list, 256);
                EXPECT_GT(test::peak_of(played), 0.1f) << block;
                for (size_t i = 0; i < played.size(); ++i)
                    ASSERT_NEAR(played[i], expected[i], 1e-4f) << block << " " << i;
            }
            EXPECT_EQ(list.count(), 1);
        }
    }
}

// A looping grain never runs into the quiet around a sound, wherever it starts: before the sound, in the quiet after
// it, or in the padding of a short octave. A reflecting one turns at both ends of what can be heard without a jump.
TEST_P(GrainListPath, ALoopingGrainPlaysOnlyWhatCanBeHeardAndTurnsWithoutAJump) {
    constexpr float AMPLITUDE = 0.8f;
    constexpr int FRAME = 32; // One period of the tone on the first level, two on the second.
    std::vector<float> samples(200);
    std::ranges::copy(test::sine_wave(1500.0, AMPLITUDE, 1200), std::back_inserter(samples));
    samples.resize(samples.size() + 300);
    const auto source = std::make_shared<MultiMonoSample>(samples, 48000.0, 440.0, 2);

    for (const int level_index : {0, 1}) {
        const MonoSample& level = *source->level(level_index);
        ASSERT_GT(level.wrap_start, 90);
        std::vector<double> starts{level.wrap_start / 2.0, level.wrap_end() + 20.0};
        if (level_index == 1)
            starts.push_back(900.0); // The second level holds 750 samples, padded to 1000.
        for (const auto mode : {BoundaryMode::REFLECT, BoundaryMode::WRAP}) {
            for (const double start : starts) {
                for (const int increment : {1, 3}) {
                    SCOPED_TRACE(testing::Message() << "level " << level_index << ", mode " << static_cast<int>(mode)
                                                    << ", from " << start << ", " << increment << " a step");
                    GrainList list(1, GetParam());
                    auto grain =
                        make_grain(level_index, Grain::WINDOW_TOP, 0x1p-20f, start, static_cast<float>(increment));
                    grain.owner = source;
                    grain.level = &level;
                    grain.boundary_mode = mode;
                    list.add_grain(grain, 0);
                    std::vector<float> played;
                    for (int block = 0; block < 12; ++block)
                        std::ranges::copy(render(list, 256), std::back_inserter(played));
                    ASSERT_EQ(list.count(), 1);

                    // The grain starting before the sound plays that quiet first.
                    const auto heard_from = static_cast<size_t>(start < level.wrap_start ? level.wrap_start : 0);
                    for (size_t at = heard_from; at + FRAME <= played.size(); at += FRAME)
                        ASSERT_GT(test::peak_of(std::span(played).subspan(at, FRAME)), 0.5f * AMPLITUDE) << at;

                    if (mode != BoundaryMode::REFLECT)
                        continue; // Round the loop, the end of the tone meets its start wherever they are.
                    float steepest = 0.0f;
                    for (int i = level.wrap_start; i + increment < level.wrap_end(); ++i)
                        steepest = std::max(steepest, std::abs(level.data()[i + increment] - level.data()[i]));
                    for (size_t i = heard_from + 1; i < played.size(); ++i)
                        ASSERT_LE(std::abs(played[i] - played[i - 1]), 1.1f * steepest) << i;
                }
            }
        }
    }
}

/// A linear level of a tone, and a grain that goes round it at full level.
struct LoopedTone {
    LoopedTone(double tone_hz, double pitch_hz)
        : tone(test::sine_wave(tone_hz, AMPLITUDE, LENGTH)), level(tone, RATE, pitch_hz, RATE, false),
          tone_hz(tone_hz) {}

    /// The tone as it would go on without an end.
    float continued(double position) const {
        return AMPLITUDE *
               static_cast<float>(std::sin(2.0 * juce::MathConstants<double>::pi * tone_hz * position / RATE));
    }

    std::vector<float> played(InstructionSet instructions, double start, float increment, int blocks,
                              BoundaryMode mode = BoundaryMode::WRAP) const {
        GrainList list(1, instructions);
        list.add_grain({.phase = Grain::WINDOW_TOP,
                        .attack_increment = 0x1p-20f,
                        .decay_increment = 0x1p-20f,
                        .position = start,
                        .position_increment = increment,
                        .owner = owner,
                        .level = &level,
                        .gain = {1.0f, 1.0f},
                        .boundary_mode = mode},
                       0);
        std::vector<float> out;
        for (int block = 0; block < blocks; ++block) {
            std::vector<float> left(256), right(256);
            list.render(left.data(), right.data(), 256);
            std::ranges::copy(left, std::back_inserter(out));
        }
        return out;
    }

    static constexpr double RATE = 48000.0;
    static constexpr float AMPLITUDE = 0.8f;
    static constexpr int LENGTH = 4800;
    const std::vector<float> tone;
    const MonoSample level;
    const double tone_hz;
    /// The window barely moves over the test.
    static constexpr float WINDOW_DROP = 256 * 40 * 0x1p-20f;
    const std::shared_ptr<const MultiMonoSample> owner = std::make_shared<MultiMonoSample>(tone, RATE, 440.0, 1);
};

// A grain that goes round a pitched sound, as a high note does many times in each grain, finds the sound at the same
// phase after the seam: a jump in phase would turn it against the other grains that play the sound beside it, and
// their sum would swell and sink at every pass.
TEST_P(GrainListPath, AGrainGoesRoundAPitchedSoundWithoutShiftingItsPhase) {
    // 109.09 samples to a period: no whole number of samples is a whole number of periods.
    const LoopedTone looped(440.0, 440.0);
    ASSERT_GT(looped.level.crossfade_length, 0.0);
    for (const float increment : {1.0f, 3.0f, 37.3f}) {
        SCOPED_TRACE(increment);
        const double start = looped.level.crossfade_start() - 300.0;
        const auto played = looped.played(GetParam(), start, increment, 40);
        ASSERT_GT((start + increment * 256 * 40 - looped.level.loop_end()) / looped.level.loop_length, 1.0);
        for (size_t i = 0; i < played.size(); ++i) {
            const double position = start + static_cast<double>(i + 1) * increment;
            ASSERT_NEAR(played[i], looped.continued(position), 0.01f + LoopedTone::WINDOW_DROP) << i;
        }
    }
}

// A grain that turns at an end of a pitched sound plays its fundamental on as if there were no end, so that it stays in
// phase with the grains beside it. At a high note a grain turns several times.
TEST_P(GrainListPath, AGrainTurnsAtAPitchedSoundsEndsWithoutShiftingItsPhase) {
    // 109.09 samples to a period, and a tone that starts at a zero crossing and ends anywhere.
    const LoopedTone looped(440.0, 440.0);
    for (const float increment : {1.0f, 3.0f, 37.3f}) {
        SCOPED_TRACE(increment);
        const double start = looped.level.turn_end - 300.0;
        const auto played = looped.played(GetParam(), start, increment, 40, BoundaryMode::REFLECT);
        // A turn at a peak or a trough of the tone: unfolded, the position runs on through it.
        const double first_turn = looped.level.turn_end;
        const double there_and_back = 2.0 * (looped.level.turn_end - looped.level.turn_start);
        ASSERT_GT(increment * 256 * 40, there_and_back);
        for (size_t i = 0; i < played.size(); ++i) {
            const double travelled = static_cast<double>(i + 1) * increment - (first_turn - start);
            const double into_pass = travelled - there_and_back * std::floor(travelled / there_and_back);
            const double unfolded =
                travelled < 0.0 ? start + static_cast<double>(i + 1) * increment : first_turn + into_pass;
            ASSERT_NEAR(played[i], looped.continued(unfolded), 0.01f + LoopedTone::WINDOW_DROP) << i;
        }
    }
}

// A sound that is not periodic at its pitch, as one whose pitch is set by hand, fades into the start of the round
// instead of jumping there.
TEST_P(GrainListPath, AGrainGoesRoundASoundOffItsPitchWithoutAJump) {
    const LoopedTone looped(452.0, 440.0);
    const float steepest = LoopedTone::AMPLITUDE * 2.0f * juce::MathConstants<float>::pi * 452.0f / 48000.0f;
    const auto played = looped.played(GetParam(), looped.level.crossfade_start() - 100.0, 1.0f, 8);
    ASSERT_GT(looped.level.crossfade_start() - 100.0 + 8 * 256, looped.level.loop_end());
    for (size_t i = 1; i < played.size(); ++i)
        ASSERT_LE(std::abs(played[i] - played[i - 1]), 1.1f * steepest) << i;
}

TEST_P(GrainListPath, AnyIncrementReadsOnlyInsideTheLevelAndEnds) {
    for (const auto mode : {BoundaryMode::SILENCE, BoundaryMode::REFLECT, BoundaryMode::WRAP}) {
        for (const float increment : {1e4f, 3e9f, 1e20f}) {
            GrainList list(1, GetParam());
            auto grain = make_grain(0, Grain::WINDOW_TOP, 0.0f, 0.0, increment);
            grain.boundary_mode = mode;
            list.add_grain(grain, 0);

            EXPECT_EQ(list.grains()[0].decay_increment, 0x1p-23f);
            EXPECT_EQ(test::peak_of(render(list, 256)), 0.0f);
            EXPECT_EQ(list.count(), 0);
        }
    }
}

} // namespace
} // namespace zent
