#include "core/array_helpers.h"
#include "core/lookup_table.h"
#include "core/pitch_detector.h"
#include "core/spectrum.h"
#include "support/audio_files.h"

#include <gtest/gtest.h>

namespace zent {
namespace {

using Floats = juce::Array<float>;
using Ints = juce::Array<int>;

constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();

Floats one_bin(int bin, int num_bins) {
    Floats spectrum;
    spectrum.resize(num_bins);
    spectrum.set(bin, 1.0f);
    return spectrum;
}

TEST(ArrayHelpers, SanitizeKeepsOnlyNormalSamplesInRange) {
    Floats samples{0.5f, NOT_A_NUMBER, 1e-40f, 2000.0f, -1024.0f, -1025.0f, INFINITY, -0.0f, 5000.0f};
    sanitize_buffer(samples.data(), samples.size() - 1);
    EXPECT_EQ(samples, (Floats{0.5f, 0.0f, 0.0f, 0.0f, -1024.0f, 0.0f, 0.0f, 0.0f, 5000.0f}));
    EXPECT_FALSE(std::signbit(samples[7]));
}

TEST(ArrayHelpers, FadeNeverReachesZero) {
    const std::pair<int, Floats> cases[] = {{2, {1.0f, 1.0f, 1.0f, 0.5f}},
                                            {10, {1.0f, 0.75f, 0.5f, 0.25f}},
                                            {0, {1.0f, 1.0f, 1.0f, 1.0f}},
                                            {-3, {1.0f, 1.0f, 1.0f, 1.0f}}};
    for (const auto& [n, expected] : cases) {
        Floats samples{1.0f, 1.0f, 1.0f, 1.0f};
        fade_out_tail(samples, n);
        EXPECT_EQ(samples, expected) << n;
    }
}

TEST(ArrayHelpers, PadAndTrim) {
    const Floats values{1.0f, 2.0f, 3.0f};
    EXPECT_EQ(pad_both_ends(values, 1), (Floats{0.0f, 1.0f, 2.0f, 3.0f, 0.0f}));
    EXPECT_EQ(pad_end(values, 1), (Floats{1.0f, 2.0f, 3.0f, 0.0f}));
    EXPECT_EQ(trim_both_ends(values, 1), Floats{2.0f});
    EXPECT_TRUE(trim_both_ends(values, 2).isEmpty());
    for (const auto function : {pad_both_ends, pad_end, trim_both_ends})
        EXPECT_EQ(function(values, -5), values);
}

TEST(ArrayHelpers, NormalizeCopesWithSilenceAndTinyPeaks) {
    const std::pair<Floats, Floats> cases[] = {
        {{-4.0f, 2.0f}, {-1.0f, 0.5f}}, {{0.0f, 0.0f}, {0.0f, 0.0f}}, {{1e-42f, 0.0f}, {1.0f, 0.0f}}, {{}, {}}};
    for (auto [values, expected] : cases) {
        normalize_peak(values);
        EXPECT_EQ(values, expected);
    }
}

TEST(ArrayHelpers, PeaksLieInTheMiddleOfPlateaus) {
    const std::pair<Floats, Ints> cases[] = {{{0.0f, 1.0f, 0.0f, 2.0f, 0.0f}, {1, 3}},
                                             {{0.0f, 2.0f, 2.0f, 2.0f, 0.0f}, {2}},
                                             {{0.0f, 2.0f, 2.0f, 0.0f}, {1}},
                                             {{0.0f, 1.0f, 1.0f, 2.0f, 0.0f}, {3}},
                                             {{0.0f, 1.0f, 1.0f, 1.0f}, {}},
                                             {{3.0f, 1.0f, 3.0f}, {}},
                                             {{}, {}}};
    for (const auto& [values, expected] : cases)
        EXPECT_EQ(find_peaks(values), expected);
}

TEST(ArrayHelpers, OrderDistanceAndWindow) {
    EXPECT_EQ(argsort({0.3f, NOT_A_NUMBER, 0.1f, 0.3f, 0.2f}), (Ints{2, 4, 0, 3, 1}));
    EXPECT_EQ(euclidean_distance({3.0f, 4.0f}, {}), 5.0f);
    EXPECT_EQ(euclidean_distance({}, {3.0f, 4.0f}), 0.0f);
    EXPECT_NEAR(euclidean_distance(hann_window(4), {0.0f, 0.5f, 1.0f, 0.5f}), 0.0f, 1e-6f);
    EXPECT_EQ(array_max({-3.0f, -2.0f}), -2.0f);
}

TEST(Pitch, OfASineAndOfSilence) {
    const auto sine = make_sine(440.0, 88200, 44100.0);
    const auto silence = pad_end({}, 88200);
    EXPECT_NEAR(detect_pitch(sine, 44100.0), 440.0, 0.25) << "between bins 5.4 Hz apart";
    EXPECT_NEAR(detect_pitch(silence, sine, 44100.0), 440.0, 44100.0 / 8192) << "within one bin";
    EXPECT_NEAR(detect_pitch(make_sine(440.0, 3000, 44100.0), 44100.0), 440.0, 15.0);
    EXPECT_EQ(detect_pitch(silence, 44100.0), 261.63);
    EXPECT_EQ(detect_pitch({}, {}, 44100.0), 261.63);
    // At this rate a bin is 4 Hz. The only peak is too low to have a pitch, and neither votes nor answers.
    EXPECT_EQ(detect_pitch(make_sine(16.0, 4 * 8192, 8.0 * 4097), 8.0 * 4097), 261.63);
}

TEST(Pitch, OfHarmonicTonesIsTheirFundamental) {
    // Frames 4000 samples apart hold no whole number of periods of these fundamentals or of most of their harmonics,
    // so that the frames themselves, added up, would cancel them.
    constexpr double RATE = 48000.0;
    constexpr double ONE_BIN_HZ = RATE / 8192;
    for (const double hz : {110.0, 220.0, 329.63, 440.0}) {
        SCOPED_TRACE(hz);
        const auto steady = make_harmonic_tone(hz, 4 * 48000, RATE);
        const auto decaying = make_harmonic_tone(hz, 4 * 48000, RATE, 15.0);
        EXPECT_NEAR(detect_pitch(steady, RATE), hz, ONE_BIN_HZ);
        EXPECT_NEAR(detect_pitch(decaying, RATE), hz, ONE_BIN_HZ);
        EXPECT_NEAR(detect_pitch(steady, pad_end({}, steady.size()), RATE), hz, ONE_BIN_HZ);
        EXPECT_NEAR(detect_pitch(decaying, steady, RATE), hz, ONE_BIN_HZ);
    }
}

TEST(Pitch, OfASweepOfDecayingHarmonicTonesMissesNone) {
    // Below 100 Hz half a semitone is narrower than half a bin: the peaks are placed between bins.
    constexpr double RATE = 48000.0;
    for (int note = 33; note <= 81; ++note) {
        const double hz = juce::MidiMessage::getMidiNoteInHertz(note);
        const auto tone = make_harmonic_tone(hz, static_cast<int>(4 * RATE), RATE, 20.0);
        for (const double seconds : {1.0, 2.5, 4.0}) {
            auto part = tone;
            part.resize(static_cast<int>(seconds * RATE));
            const double semitones_off = 12.0 * std::log2(detect_pitch(part, RATE) / hz);
            EXPECT_LT(std::abs(semitones_off), 0.5) << "note " << note << ", " << seconds << " s";
        }
    }
}

/// A steady tone of 30 harmonics or those below 5 kHz, whose `strongest`-th harmonic has the level 1 and its
/// fundamental `below_db` less. The others fall off as they do in a sawtooth, from half the strongest's level.
Floats make_tone_with_weak_fundamental(double hz, int strongest, double below_db, double rate) {
    const int num_harmonics = std::min(30, static_cast<int>(5000.0 / hz));
    std::vector<double> gains;
    for (int k = 1; k <= num_harmonics; ++k)
        gains.push_back(k == strongest ? 1.0 : k == 1 ? juce::Decibels::decibelsToGain(-below_db) : 1.0 / k);
    Floats samples;
    const int length = static_cast<int>(1.5 * rate);
    samples.ensureStorageAllocated(length);
    for (int i = 0; i < length; ++i) {
        const auto fundamental = std::polar(1.0, juce::MathConstants<double>::twoPi * hz * i / rate);
        auto harmonic = fundamental;
        double sum = 0.0;
        for (const double gain : gains) {
            sum += gain * harmonic.imag();
            harmonic *= fundamental;
        }
        samples.add(static_cast<float>(0.1 * sum));
    }
    return samples;
}

TEST(Pitch, OfTonesWithAWeakFundamentalIsTheirFundamental) {
    // The strongest harmonic wins the vote; the fundamental below it, 6 to 20 dB weaker, is the pitch.
    for (const double rate : {44100.0, 48000.0, 96000.0})
        for (const double hz : {30.0, 41.2, 55.0, 77.8, 98.0, 130.8, 185.0, 261.6, 392.0, 587.3, 1000.0})
            for (const int strongest : {2, 3})
                for (const double below_db : {6.0, 12.0, 20.0}) {
                    const auto tone = make_tone_with_weak_fundamental(hz, strongest, below_db, rate);
                    const double semitones_off = 12.0 * std::log2(detect_pitch(tone, rate) / hz);
                    EXPECT_LT(std::abs(semitones_off), 1.0 / 3.0)
                        << detect_pitch(tone, rate) << " for " << hz << " Hz at " << rate << " Hz, " << below_db
                        << " dB below harmonic " << strongest;
                }
}

TEST(Pitch, TheLowestPeakOfTheStrongestClassWins) {
    const auto pitch_of = [](std::initializer_list<std::pair<int, float>> bins_and_gains) {
        auto frame = pad_end({}, 2 * 8192);
        for (const auto& [bin, gain] : bins_and_gains)
            juce::FloatVectorOperations::add(frame.data(), make_sine(bin, 8192, 8192.0, gain).data(), 8192);
        // At this rate a bin is 4 Hz, and the peaks lie between bins only by the overlap of the others.
        return PitchDetector().analyse_frame(frame, 8.0 * 4097);
    };
    // Partials of two unrelated series are no one note: the sound keeps the default pitch, and the fundamental found
    // is only reported.
    const struct {
        std::initializer_list<std::pair<int, float>> bins_and_gains;
        double hz;
        PitchSource source;
        const char* why;
    } cases[] = {
        {{{82, 1.0f}, {110, 0.9f}, {220, 0.9f}}, 440.0, PitchSource::MANY_SERIES, "two As outvote an E"},
        {{{82, 1.0f}, {110, 0.7f}, {220, 0.7f}}, 328.0, PitchSource::MANY_SERIES, "weak peaks have no vote"},
        {{{110, 1.0f}, {131, 0.9f}, {1760, 0.9f}}, 440.0, PitchSource::MANY_SERIES, "7040 Hz has no vote"},
        {{{110, 1.0f}, {1760, 1.5f}}, 440.0, PitchSource::SERIES, "nor is it the answer"},
        // A 480 Hz tone whose 2nd harmonic wins, beside two stray weak partials at 320 and 640 Hz: 320 Hz is a third
        // of the winner and the strays fill enough of its series, but it is weaker than 480 Hz, whose series it does
        // not hold.
        {{{120, 0.5f}, {240, 1.0f}, {360, 0.3f}, {480, 0.2f}, {80, 0.1f}, {160, 0.1f}},
         480.0,
         PitchSource::SERIES,
         "the stronger of two rival fundamentals"},
    };
    for (const auto& c : cases) {
        const auto pitch = pitch_of(c.bins_and_gains);
        EXPECT_NEAR(pitch.fundamental_hz, c.hz, 0.1) << c.why;
        EXPECT_EQ(pitch.source, c.source) << c.why;
        EXPECT_EQ(pitch.hz, c.source == PitchSource::SERIES ? pitch.fundamental_hz : 261.63) << c.why;
    }
}

TEST(Spectrum, MelProfileEndsAt22050Hz) {
    // At this rate bin j of 100 lies at j * 441 Hz.
    EXPECT_EQ(mel_profile(one_bin(50, 100), 88200.0f), one_bin(19, NUM_MEL_BANDS));
    EXPECT_EQ(mel_profile(one_bin(51, 100), 88200.0f), pad_end({}, NUM_MEL_BANDS));
    EXPECT_EQ(mel_profile(one_bin(2, 100), 88200.0f), one_bin(4, NUM_MEL_BANDS));
}

TEST(Spectrum, BrightnessAndTonalRatio) {
    EXPECT_NEAR(spectral_brightness(one_bin(10, 240), 48000.0), 0.570f, 0.0005f);
    EXPECT_EQ(spectral_brightness(one_bin(239, 240), 48000.0), 1.0f);
    EXPECT_EQ(spectral_brightness(pad_end({}, 240), 48000.0), 0.0f);

    auto flat = pad_end({}, 100);
    flat.fill(2.0f);
    EXPECT_NEAR(tonal_ratio(flat), 1.0f, 1e-4f);
    EXPECT_EQ(tonal_ratio(one_bin(7, 100)), 0.0f);
}

TEST(Spectrum, HueIsMixedOnTheColourCircle) {
    const auto band = [](int index) { return one_bin(index, NUM_MEL_BANDS); };
    const auto hue = [](const HueList& list) { return prototype_hue(one_bin(0, 100), 44100.0, list); };

    const float red = hue({{band(1), band(2)}, {0.9f, 0.1f}});
    EXPECT_NEAR(std::min(red, 1.0f - red), 0.0f, 1e-5f);
    // Distances of 1.41 and 1: the result lies nearer to 0.75.
    EXPECT_NEAR(hue({{band(1), Floats()}, {0.5f, 0.75f}}), 0.652f, 0.001f);
    EXPECT_NEAR(hue({{band(0), band(0)}, {0.3f, 0.6f}}), 0.3f, 1e-5f);
    EXPECT_EQ(hue({}), 0.0f);
}

TEST(LookupTable, CombinesTwoCurves) {
    const juce::dsp::LookupTableTransform<float> ramp([](float x) { return x; }, 0.0f, 1.0f, 2);
    const juce::dsp::LookupTableTransform<float> level([](float) { return 0.2f; }, 0.0f, 1.0f, 2);
    const auto difference = make_lookup_table(ramp, level, combine_difference);
    for (const float x : {0.0f, 0.37f, 1.0f})
        EXPECT_NEAR(difference.processSample(x), x - 0.2f, 1e-5f);
}

} // namespace
} // namespace zent
