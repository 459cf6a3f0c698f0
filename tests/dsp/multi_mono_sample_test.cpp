#include "dsp/multi_mono_sample.h"

#include "support/audio_files.h"
#include "support/recordings.h"
#include "support/test_signals.h"

#include <gtest/gtest.h>
#include <juce_dsp/juce_dsp.h>

#include <limits>

namespace zent {
namespace {

constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
constexpr float INFINITE_VALUE = std::numeric_limits<float>::infinity();

TEST(MultiMonoSample, EachLevelIsHalfAsLongAndAnOctaveHigher) {
    const auto noise = test::white_noise(48000);
    const MultiMonoSample set(noise, 48000.0, 440.0, 5);

    EXPECT_EQ(set.duration, 1.0);
    const auto& top = *set.level(4);
    EXPECT_EQ(top.stored_length(), 3000 + 1);
    EXPECT_EQ(top.pitch, 7040.0);
    EXPECT_EQ(top.sample_rate, 3000.0);
    EXPECT_EQ(top.speed_rate, 48000.0);
    EXPECT_FALSE(top.cubic);

    const auto& source = *set.level(0);
    EXPECT_TRUE(source.cubic);
    EXPECT_EQ(source.read_limit, 48000 - 3);
    EXPECT_EQ(source.storage.back(), noise.back());

    for (const auto& [hz, level] :
         {std::pair{-1.0, 0}, {0.0, 0}, {600.0, 0}, {630.0, 1}, {1230.0, 1}, {1240.0, 2}, {1e6, 4}})
        EXPECT_EQ(set.level_for(hz), level) << hz;
}

TEST(MultiMonoSample, ALevelIsEverySecondOutputOfTheHalfBandFilter) {
    const MultiMonoSample set(test::white_noise(4001), 48000.0, 440.0, 3);

    for (const auto& [level, length] : {std::pair{1, 2000}, {2, 1000}}) {
        juce::dsp::FIR::Filter<float> filter(
            juce::dsp::FilterDesign<float>::designFIRLowpassHalfBandEquirippleMethod(0.18f, -25.0f));
        const float* below = set.level(level - 1)->data();
        ASSERT_EQ(set.level(level)->stored_length(), length + 1);
        for (int i = 0; i < length; ++i) {
            filter.processSample(below[2 * i]);
            ASSERT_NEAR(set.level(level)->data()[i], filter.processSample(below[2 * i + 1]), 1e-6f) << i;
        }
    }
}

TEST(MultiMonoSample, ShortSourcesArePaddedWithSilence) {
    for (const size_t length : {0u, 7u, 100u}) {
        const MultiMonoSample set(std::vector(length, 1.0f), 48000.0, 440.0, 10);
        for (int k = 0; k < 10; ++k) {
            EXPECT_EQ(set.level(k)->read_limit, k == 0 ? 997 : 999);
            EXPECT_EQ(test::peak_of(std::span(set.level(k)->storage).subspan(length >> k)), 0.0f);
        }
    }
}

// A looping read goes round the samples that can be heard: the near silence at either end of a sound would be a gap
// at every pass. A quiet stretch longer than the 50 ms of a decomposition's own ends belongs to the sound, and is
// passed over only up to that. A cubic read plays the sample after its position.
TEST(MultiMonoSample, ALoopSpansTheSamplesThatCanBeHeard) {
    const auto framed = [](size_t before, size_t heard, size_t after, float quiet) {
        std::vector<float> samples(before, quiet);
        samples.resize(before + heard, 0.5f);
        samples.resize(before + heard + after, -quiet);
        return samples;
    };
    struct Case {
        std::vector<float> samples;
        int linear_start, linear_end, cubic_start, cubic_end;
    };
    for (const auto& c : {Case{framed(100, 2000, 300, 0.0f), 100, 2100, 99, 2099},
                          {framed(100, 2000, 300, 0.004f), 100, 2100, 99, 2099},
                          {framed(100, 2000, 300, 0.006f), 0, 2400, 0, 2398},
                          {framed(0, 1500, 0, 0.0f), 0, 1500, 0, 1498},
                          {framed(6000, 2000, 9600, 0.0f), 2400, 15200, 2399, 15199},
                          {framed(0, 0, 1500, 0.0f), 0, 1500, 0, 1498},
                          {{}, 0, 1, 0, 1}}) {
        SCOPED_TRACE(c.samples.size());
        const MonoSample linear(c.samples, 48000.0, 440.0, 48000.0, false);
        EXPECT_EQ(linear.wrap_start, c.linear_start);
        EXPECT_EQ(linear.wrap_end(), c.linear_end);
        const MonoSample cubic(c.samples, 48000.0, 440.0, 48000.0, true);
        EXPECT_EQ(cubic.wrap_start, c.cubic_start);
        EXPECT_EQ(cubic.wrap_end(), c.cubic_end);
        // A round of a grain that goes round and round, and the positions that it fades into, lie in the same span.
        for (const MonoSample* level : {&linear, &cubic}) {
            EXPECT_GE(level->loop_start - level->crossfade_length, level->wrap_start);
            EXPECT_LE(level->loop_end(), level->wrap_end());
            EXPECT_GE(level->loop_length, 1.0);
        }
    }
}

// A long period takes a long window, in which the partials' phases are found over many thousands of samples.
TEST(MultiMonoSample, TurnsAtThePeaksAndTroughsOfTheFundamental) {
    const struct { double period, phase; } cases[] = {{2000.7, 0.3}, {311.13, 0.85}, {97.2, 0.05}};
    for (const auto& [period, phase] : cases) {
        SCOPED_TRACE(period);
        const auto noise = test::white_noise(96000, 5);
        std::vector<float> samples(noise.size());
        for (size_t n = 0; n < samples.size(); ++n) {
            const double turns = static_cast<double>(n) / period - phase;
            samples[n] = static_cast<float>(0.6 * std::cos(juce::MathConstants<double>::twoPi * turns) +
                                            0.2 * std::sin(3 * juce::MathConstants<double>::twoPi * turns)) +
                         0.02f * noise[n];
        }
        const MonoSample linear(samples, 48000.0, 48000.0 / period, 48000.0, false);
        // The first peak or trough at or after the start, and the last one at or before the end.
        const double last = static_cast<double>(samples.size() - 1);
        EXPECT_NEAR(linear.turn_start, period * (phase + 0.5 * std::ceil(-2 * phase)), 0.02 * period);
        EXPECT_NEAR(linear.turn_end, period * (phase + 0.5 * std::floor(2 * (last / period - phase))), 0.02 * period);
    }
}

double cents_between(double hz, double reference_hz) {
    return 1200.0 * std::log2(hz / reference_hz);
}

// A recording seldom lies on the semitone that it is stated to have. Its own pitch is measured finely near that one,
// and only a sound that is one harmonic note of it is taken for periodic: its grains may start in phase with a note.
TEST(MultiMonoSample, FindsTheSoundsOwnPitchAndWhetherItIsOneNote) {
    for (const double cents : {0.0, 10.0, 25.0, 40.0, -25.0, -55.0}) {
        const double hz = 220.0 * std::exp2(cents / 1200.0);
        const auto tone = make_harmonic_tone(hz, 48000, 48000.0, 6.0);
        const MultiMonoSample set({tone.begin(), tone.end()}, 48000.0, 220.0, 2);
        EXPECT_EQ(set.pitch, 220.0);
        EXPECT_NEAR(cents_between(set.own_pitch(), hz), 0.0, 0.01) << cents << " cents";
        EXPECT_TRUE(set.is_periodic()) << cents << " cents";
    }

    struct Note {
        const char* name;
        double semitone_hz;
        /// The median of aubio's "yinfft" estimates over the note, which weigh all of its harmonics: the stretched
        /// partials of a string draw them a few cents above the fundamental.
        double own_hz;
    };
    for (const auto& [name, semitone_hz, own_hz] : {Note{"piano_c5", 523.25, 532.47},
                                                    {"guitar_e4", 329.63, 325.30},
                                                    {"strings_g4", 392.00, 401.50},
                                                    {"flute_a4", 440.00, 443.61}}) {
        const MonoRecording note(sound_font_file(name));
        const MultiMonoSample set(note.samples, note.rate, semitone_hz, 2);
        EXPECT_NEAR(cents_between(set.own_pitch(), own_hz), 0.0, 5.0) << name;
        EXPECT_TRUE(set.is_periodic()) << name;
    }

    struct Sound {
        const char* name;
        juce::File file;
        double pitch_hz;
    };
    std::vector<float> triad(48000);
    for (const double hz : {220.0, 277.18, 329.63})
        std::ranges::transform(triad, test::sine_wave(hz, 0.3f, 48000), triad.begin(), std::plus{});
    const auto noise = test::white_noise(48000);
    for (const auto& [name, samples] : {std::pair{"noise", noise}, {"triad", triad}}) {
        const MultiMonoSample set(samples, 48000.0, 220.0, 2);
        EXPECT_FALSE(set.is_periodic()) << name;
    }
    // Chords at their lowest note, which the sum of their notes repeats best, and drums and loops at the pitches an
    // import once took for them.
    for (const auto& [name, file, pitch_hz] : {Sound{"guitar Em9", recording_file("guit_em9"), 82.41},
                                               {"guitar G", sound_font_file("chord_guitar_g_open"), 98.0},
                                               {"piano C", sound_font_file("chord_piano_cmaj"), 130.81},
                                               {"piano Em9", sound_font_file("chord_piano_em9"), 82.41},
                                               {"strings Am7", sound_font_file("chord_strings_amin7"), 220.0},
                                               {"strings D", sound_font_file("chord_strings_dmaj_hi"), 293.66},
                                               {"tabla loop", recording_file("loop_tabla"), 116.5},
                                               {"drum loop", recording_file("loop_amen"), 116.5},
                                               {"tom", recording_file("drum_tom_lo_hard"), 110.0}}) {
        const MonoRecording sound(file);
        const MultiMonoSample set(sound.samples, sound.rate, pitch_hz, 2);
        EXPECT_FALSE(set.is_periodic()) << name;
    }
}

TEST(MultiMonoSample, ReplacesWhatCannotBePlayed) {
    for (const double bad : {0.0f, -1.0f, 2e6f, NOT_A_NUMBER, INFINITE_VALUE}) {
        const MultiMonoSample set(std::vector{0.5f, NOT_A_NUMBER, INFINITE_VALUE, 0.5f}, bad, bad, 2);
        EXPECT_EQ(set.level(0)->sample_rate, 44100.0);
        EXPECT_EQ(set.pitch, 220.0);
        EXPECT_EQ(test::peak_of(set.level(0)->storage), 0.5f);
        EXPECT_LT(test::peak_of(set.level(1)->storage), 1.0f);
    }
}

} // namespace
} // namespace zent
