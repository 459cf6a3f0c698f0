#include "decomposition/audio_import.h"
#include "decomposition/bounded_rate.h"
#include "decomposition/tarvo_nmf.h"

#include "support/audio_files.h"
#include "support/fresh_home.h"

#include <gmock/gmock.h>

#include <cmath>
#include <complex>

namespace zent {
namespace {

/// The amplitude of the sine of this frequency in the samples, away from their ends.
double amplitude_at(const juce::Array<float>& samples, double hz, double sample_rate) {
    const int margin = samples.size() / 10;
    std::complex<double> sum;
    for (int i = margin; i < samples.size() - margin; ++i)
        sum += static_cast<double>(samples[i]) *
               std::polar(1.0, -juce::MathConstants<double>::twoPi * hz * i / sample_rate);
    return 2.0 * std::abs(sum) / (samples.size() - 2 * margin);
}

TEST(BoundedRate, RatesUpTo48kHzStayAndHigherOnesComeDownTo44Or48kHz) {
    const std::pair<double, double> cases[] = {
        {22050, 22050}, {44100, 44100},  {48000, 48000},  {88200, 44100},  {96000, 48000},
        {64000, 48000}, {176400, 44100}, {192000, 48000}, {352800, 44100}, {384000, 48000},
    };
    for (const auto& [rate, bounded] : cases)
        EXPECT_EQ(bounded_rate(rate), bounded) << rate;
}

TEST(BoundedRate, KeepsTheAudibleBandAtItsPitchAndLevelAndDropsWhatWouldFoldIntoIt) {
    const struct {
        double rate, hz, amplitude, tolerance;
    } cases[] = {
        // The pass band ripples by at most 0.1 dB.
        {192000, 1000, 1.0, 0.012},
        {192000, 19000, 1.0, 0.015},
        {96000, 440, 1.0, 0.012},
        {176400, 19000, 1.0, 0.015},
        {88200, 5000, 1.0, 0.012},
        {64000, 3000, 1.0, 0.012},
        {384000, 1000, 1.0, 0.012},
        {1e6, 1000, 1.0, 0.012},
        // These would fold back to 18 kHz, 14.1 kHz and 12 kHz.
        {192000, 30000, 0.0, 1e-4},
        {176400, 30000, 0.0, 1e-4},
        {1e6, 60000, 0.0, 1e-4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hz << " Hz at " << c.rate);
        const int length = static_cast<int>(c.rate / 2);
        const auto sound = at_bounded_rate({make_sine(c.hz, length, c.rate), make_sine(c.hz, length, c.rate), c.rate});
        ASSERT_EQ(sound.sample_rate, bounded_rate(c.rate));
        EXPECT_NEAR(sound.left.size(), length * sound.sample_rate / c.rate, 1.0);
        EXPECT_EQ(sound.right, sound.left);
        // Where it would fold back to.
        const double heard_hz = c.amplitude > 0 ? c.hz : std::abs(c.hz - sound.sample_rate);
        EXPECT_NEAR(amplitude_at(sound.left, heard_hz, sound.sample_rate), c.amplitude, c.tolerance);
    }

    const StereoSamples mono{make_sine(440, 4800, 48000), {}, 48000};
    const auto same = at_bounded_rate(mono);
    EXPECT_EQ(same.sample_rate, 48000);
    EXPECT_EQ(same.left, mono.left);
    EXPECT_TRUE(same.right.isEmpty());
    EXPECT_TRUE(at_bounded_rate({make_sine(440, 9600, 96000), {}, 96000}).right.isEmpty());
}

// The low-pass delays the sound and rings: what it gives is faded out only then, as any recording is before it is
// decomposed.
TEST(BoundedRate, ARecordingEndsFadedOutAlsoAtTheBoundedRate) {
    const FreshHome home;
    constexpr double RATE = 192000;
    const auto file = home.dir.getChildFile("high.wav");
    for (const double hz : {1000.0, 19000.0}) {
        SCOPED_TRACE(hz);
        auto tone = make_sine(hz, static_cast<int>(RATE), RATE);
        // A click rings in the low-pass.
        tone.set(tone.size() / 2, 1.0f);
        tone.set(tone.size() / 2 + 1, -1.0f);
        ASSERT_TRUE(write_audio_file(file, {tone, tone}, RATE));

        const auto sound = read_recording(file, RecordingRate::BOUNDED);
        ASSERT_TRUE(sound);
        ASSERT_EQ(sound->sample_rate, 48000.0);
        // The last of the 480 samples of the fade keeps a 480th of its sound.
        EXPECT_LE(std::abs(sound->left.getLast()), 1.0f / 480);
        EXPECT_TRUE(sound->right == sound->left);
    }
}

TEST(BoundedRate, ARecordingAt192kHzIsDecomposedAt48kHzAndKeepsItsPitch) {
    const FreshHome home;
    constexpr double HZ = 220.0, RATE = 192000;
    const auto file = home.dir.getChildFile("high.wav");
    auto tone = make_harmonic_tone(HZ, 4 * static_cast<int>(RATE), RATE);
    // At the peak that reading gives it anyway.
    const auto range = juce::FloatVectorOperations::findMinAndMax(tone.data(), tone.size());
    juce::FloatVectorOperations::multiply(tone.data(), 1.0f / std::max(-range.getStart(), range.getEnd()), tone.size());
    ASSERT_TRUE(write_audio_file(file, {tone, tone}, RATE));

    TarvoNMF nmf(1);
    ASSERT_TRUE(nmf.decompose_file(file));
    // 4 s at 48 kHz are 375 hops, and the frames of the silence around them 10 more.
    EXPECT_THAT(LogFile::location().loadFileAsString().toStdString(),
                testing::HasSubstr("Decompose: f=385 b=1026 k=6 stereo"));
    ASSERT_EQ(nmf.results.size(), 6);
    juce::Array<float> sum;
    sum.resize(nmf.results[0]->samples.left.size());
    for (const auto& source : nmf.results) {
        EXPECT_EQ(source->desc.origin_sample_rate, 48000.0);
        EXPECT_EQ(source->samples.sample_rate, 48000.0);
        EXPECT_NEAR(source->desc.origin_pitch, HZ, 0.01);
        ASSERT_EQ(source->samples.left.size(), 4 * 48000 + 1024);
        juce::FloatVectorOperations::add(sum.data(), source->samples.left.data(), sum.size());
    }
    // The lanes together play the tone's fundamental, at its level, when they are played at their own rate.
    sum.resize(4 * 48000);
    EXPECT_NEAR(amplitude_at(sum, HZ, 48000) / amplitude_at(tone, HZ, RATE), 1.0, 0.05);
}

} // namespace
} // namespace zent
