/*
 * Tests how audio files are read and scaled to a peak of 1, and how `StereoSamples` pads, cuts and
 * measures what was read. The fixture writes files into a home of its own and hands them to
 * `AudioFileImport` and `StereoSamples`. Two helpers write WAV headers byte by byte, to get claims
 * and layouts that an ordinary writer would not produce. The last tests use the fixture and the
 * `Floats` alias from the first part, so they have to stay below it.
 */
#include "core/array_helpers.h"
#include "core/audio_file_import.h"
#include "core/pitch_detector.h"
#include "support/audio_files.h"
#include "support/fresh_home.h"
#include "support/paths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace zent {
namespace {

using Floats = juce::Array<float>;

// A length of 0 gives an empty array, which the padding test uses as the right channel of a mono
// sound.
Floats ones(int length) {
    Floats samples;
    samples.insertMultiple(0, 1.0f, length);
    return samples;
}

struct AudioImport : testing::Test {
    // A failed write is reported with EXPECT, because ASSERT can only be used in functions that
    // return void. The test goes on with the file either way.
    juce::File write(const juce::String& name, const std::vector<Floats>& channels, double sample_rate = 44100.0) {
        const auto file = home.dir.getChildFile(name);
        EXPECT_TRUE(write_audio_file(file, channels, sample_rate)) << name;
        return file;
    }

    /// An 8-bit mono WAV of four samples, with a header that says what the test wants.
    juce::File write_wav_claiming(int sample_rate, juce::uint32 num_samples) {
        // A new name for each call: a test writes several of these, and a JUCE output stream
        // appends to a file that already exists.
        const auto file = home.dir.getNonexistentChildFile("claim", ".wav");
        juce::FileOutputStream out(file);
        out << "RIFF";
        // The true length of what follows: 4 bytes for WAVE, 8 + 16 for the format and 8 + 4 for
        // the data. It does not change with the claimed number of samples.
        out.writeInt(40);
        out << "WAVEfmt ";
        // Two of the fields are pairs of 16-bit numbers, low half first: 0x0001'0001 is PCM and
        // one channel, 0x0008'0001 is one byte per frame and 8 bits. At one byte per frame the
        // byte rate equals the sample rate.
        for (const int field : {16, 0x0001'0001, sample_rate, sample_rate, 0x0008'0001})
            out.writeInt(field);
        out << "data";
        // At one byte per sample this is also the data's length in bytes. The cast keeps the bits,
        // so claims above the range of an int are written unchanged.
        out.writeInt(static_cast<int>(num_samples));
        out << "abcd";
        return file;
    }

    FreshHome home;
};

TEST_F(AudioImport, EveryFormatLoadsAtPeakOne) {
    std::vector files{source_file("tests/core/sine_440.mp3")};
    // Written with a peak of 0.25, so that a peak of 1 after loading shows that the import has
    // scaled them.
    for (const auto* name : {"a.wav", "a.aiff", "a.flac", "a.ogg"})
        files.push_back(write(name, {make_sine(440.0, 22050, 44100.0, 0.25f)}));

    for (const auto& file : files) {
        SCOPED_TRACE(file.getFileName());
        const AudioFileImport audio(file);
        ASSERT_TRUE(audio.loaded);
        EXPECT_EQ(audio.sample_rate, 44100.0);
        EXPECT_NEAR(audio.buffer.getMagnitude(0, audio.num_samples), 1.0f, 1e-6f);
        EXPECT_NEAR(detect_pitch(audio.get_left(0, 0, 0.0f), 44100.0), 440.0, 6.0);
    }
}

TEST_F(AudioImport, TwoChannelsAreScaledTogetherWithoutTheirBrokenSamples) {
    StereoSamples sound;
    // The broken samples become 0 and the third channel is ignored. The peak of the other two is
    // then 0.25, so everything is multiplied by 4: 0.125 becomes 0.5 and -0.25 becomes -1. Had the
    // third channel counted, nothing would have been scaled.
    ASSERT_TRUE(sound.read_audio_file(write("a.wav", {{0.125f, INFINITY}, {NAN, -0.25f}, {1.0f, 1.0f}}, 48000.0)));
    EXPECT_EQ(sound.left, (Floats{0.5f, 0.0f}));
    EXPECT_EQ(sound.right, (Floats{0.0f, -1.0f}));
    EXPECT_EQ(sound.sample_rate, 48000.0);

    // A peak of 0 must not be divided by. The same object is read into again, so the right channel
    // of the previous file has to go as well.
    ASSERT_TRUE(sound.read_audio_file(write("silent.wav", {{0.0f, 0.0f}})));
    EXPECT_EQ(sound.left, (Floats{0.0f, 0.0f}));
    EXPECT_FALSE(sound.is_stereo());
}

TEST_F(AudioImport, ChannelsArePaddedButNeverShortened) {
    const auto file = write("a.wav", {ones(48000)}, 48000.0);
    const AudioFileImport audio(file.getFullPathName());
    // The file is mono, and its one channel is returned as the right one too.
    EXPECT_EQ(audio.get_right(50000, 0, 0.0f), pad_end(ones(48000), 2000));
    // A length in seconds takes precedence over the 100000 samples: 1.5 s at 48 kHz are 72000.
    EXPECT_EQ(audio.get_left(100000, 0, 1.5f).size(), 72000);
    EXPECT_EQ(audio.to_stereo_samples(0.5f).left.size(), 48000);
    EXPECT_FALSE(audio.to_stereo_samples(0.5f).is_stereo());
    // The constructor adds 10 zeros to what it reads, whereas `read_audio_file` adds none.
    EXPECT_EQ(StereoSamples(file).left, pad_end(ones(48000), 10));
}

TEST_F(AudioImport, AStartOfAGivenLengthIsAllThatIsReadAndItIsScaledToItsOwnPeak) {
    // Quiet for the first second, loud after it.
    auto samples = make_sine(440.0, 3 * 48000, 48000.0, 0.25f);
    juce::FloatVectorOperations::multiply(samples.data() + 48000, 4.0f, 2 * 48000);
    for (const auto* name : {"a.wav", "a.flac"}) {
        SCOPED_TRACE(name);
        const auto file = write(name, {samples, samples}, 48000.0);
        const AudioFileImport audio(file, 1.0f);
        ASSERT_TRUE(audio.loaded);
        EXPECT_EQ(audio.num_samples, 48000);
        // The whole file has a peak of 1 and its first second one of 0.25. Scaling by the file's
        // peak would leave 0.25 here.
        EXPECT_NEAR(audio.buffer.getMagnitude(0, audio.num_samples), 1.0f, 1e-4f);
        EXPECT_EQ(AudioFileImport(file, 0.5f).get_left(0, 0, 0.0f).size(), 24000);
        EXPECT_EQ(AudioFileImport(file, 5.0f).num_samples, 3 * 48000);

        StereoSamples sound;
        ASSERT_TRUE(sound.read_audio_file(file, 1.0f));
        EXPECT_EQ(sound.left.size(), 48000);
        EXPECT_EQ(sound.right.size(), 48000);
        ASSERT_TRUE(sound.read_audio_file(file));
        EXPECT_EQ(sound.left.size(), 3 * 48000);
    }
}

TEST_F(AudioImport, UnusableFilesAreNotLoaded) {
    const auto junk = home.dir.getChildFile("junk.wav");
    ASSERT_TRUE(junk.replaceWithText("not a sound"));
    // The same helper with honest claims does load, so the two claims in the list below fail
    // because of their rate and their length.
    ASSERT_TRUE(AudioFileImport(write_wav_claiming(44100, 4)).loaded);

    for (const auto& file : {juce::File(), home.dir, home.dir.getChildFile("missing.wav"), junk,
                             write_wav_claiming(0, 4), write_wav_claiming(44100, 0xf000'0000)}) {
        SCOPED_TRACE(file.getFileName());
        const AudioFileImport audio(file);
        EXPECT_EQ(audio.exists, file.existsAsFile());
        EXPECT_FALSE(audio.loaded);

        // After a failure the constructor leaves 100 zeros to work with, while `read_audio_file`
        // leaves no samples and a rate of -1.
        StereoSamples sound(file);
        EXPECT_EQ(sound.left, pad_end({}, 100));
        EXPECT_FALSE(sound.read_audio_file(file));
        EXPECT_TRUE(sound.left.isEmpty());
        EXPECT_EQ(sound.sample_rate, -1.0);
    }
}

TEST_F(AudioImport, AHeaderCannotClaimMoreThanTheFileHolds) {
    const AudioFileImport audio(write_wav_claiming(44100, 50'000'000));
    EXPECT_TRUE(audio.loaded);
    // The file has 48 bytes and a sample takes one, so its size is an upper bound for the samples
    // it can hold.
    EXPECT_LE(audio.num_samples, audio.file.getSize());
}

// 30 s at the rate a header claims can be more samples than an int holds; the four that are there are read all the
// same.
TEST_F(AudioImport, AStartOfAGivenLengthIsReadAtAnyRateThatAHeaderClaims) {
    // 30 s are 3'000'000'000 samples at the first rate, too many for a signed 32-bit number, and
    // 60'000'000'000 at the second, too many for an unsigned one as well.
    for (const int rate : {100'000'000, 2'000'000'000}) {
        const AudioFileImport audio(write_wav_claiming(rate, 4), 30.0f);
        EXPECT_TRUE(audio.loaded) << rate;
        EXPECT_EQ(audio.num_samples, 4) << rate;
    }
}

TEST(StereoSamples, CutAndFade) {
    StereoSamples sound(ones(1'400'000), ones(1'400'000), 44100.0);
    // 30 s are 1'323'000 samples and the fade takes the last 441. It starts at 441/441, so the
    // first faded sample is still 1 and the next is 440/441.
    sound.cut_and_fade(30.0f, 0.01f);
    ASSERT_EQ(sound.left.size(), 1'323'000);
    EXPECT_EQ(sound.left[1'323'000 - 441], 1.0f);
    EXPECT_FLOAT_EQ(sound.left[1'323'000 - 440], 440.0f / 441.0f);
    EXPECT_TRUE(sound.right == sound.left);

    // The rate that a failed read leaves. Lengths in seconds come out negative with it, and the
    // cut then has to leave nothing.
    sound.sample_rate = -1.0;
    sound.pad_to_length(0.5f);
    sound.cut_and_fade(30.0f, 0.01f);
    EXPECT_TRUE(sound.left.isEmpty() && sound.right.isEmpty());
}

TEST(StereoSamples, PaddingKeepsMonoMonoAndStereoEven) {
    for (const bool stereo : {false, true}) {
        StereoSamples sound(ones(1000), ones(stereo ? 1000 : 0), 8000.0);
        const auto expect = [&](const StereoSamples& padded, const Floats& expected) {
            EXPECT_EQ(padded.left, expected);
            EXPECT_EQ(padded.right, stereo ? expected : Floats());
            EXPECT_EQ(padded.sample_rate, 8000.0);
        };
        // The calls inside `expect` return padded copies, so each starts from 1000 samples again.
        // 1000 goes up to 1024, but stays as it is for 500, which divides it, and for 0.
        expect(sound.pad_to_multiple(512), pad_end(ones(1000), 24));
        expect(sound.pad_to_multiple(500), ones(1000));
        expect(sound.pad_to_multiple(0), ones(1000));
        expect(sound.pad_both_ends(3), pad_both_ends(ones(1000), 3));
        // This one changes the sound itself: 0.5 s at 8 kHz are 4000 samples, and the 2000 asked
        // for next do not shorten it.
        sound.pad_to_length(0.5f);
        sound.pad_to_length(0.25f);
        expect(sound, pad_end(ones(1000), 3000));
    }
}

TEST(StereoSamples, EnvelopeFollowsTheLevelOfBothChannels) {
    const StereoSamples sound(ones(100'000), pad_end(ones(50'000), 50'000), 44100.0);
    const auto envelope = sound.amplitude_envelope();
    ASSERT_EQ(envelope.size(), 1000);
    EXPECT_FLOAT_EQ(envelope[0], 1.0f);
    // Point 600 lies at sample 60'000, where the right channel is silent: the mean square of 1 and
    // 0 is 0.5.
    EXPECT_FLOAT_EQ(envelope[600], std::sqrt(0.5f));
    // Only 100 samples follow the last point. They are averaged over a full window, which gives
    // about 0.22; averaged over themselves they would give the square root of 0.5 again.
    EXPECT_FLOAT_EQ(envelope[999], std::sqrt(100.0f / 2050.0f));
    EXPECT_EQ(StereoSamples().amplitude_envelope(), pad_end({}, 1000));
}

} // namespace
} // namespace zent

namespace zent {
namespace {

/// A mono WAV at 48 kHz of `samples`, as 64-bit or 32-bit floats or as whole numbers of 8 to 32 bits, with so many
/// empty chunks before its data.
juce::File write_wav(const juce::File& file, const Floats& samples, int bits, bool floats, int empty_chunks) {
    // Collected in memory first, because the RIFF header needs the length of everything after it.
    juce::MemoryOutputStream body;
    body << "WAVEfmt ";
    body.writeInt(16);
    // In a WAV header 3 stands for floats and 1 for whole numbers.
    body.writeShort(floats ? 3 : 1);
    body.writeShort(1);
    body.writeInt(48000);
    body.writeInt(48000 * bits / 8);
    body.writeShort(static_cast<short>(bits / 8));
    body.writeShort(static_cast<short>(bits));
    for (int i = 0; i < empty_chunks; ++i) {
        body << "JUNK";
        body.writeInt(0);
    }
    body << "data";
    body.writeInt(samples.size() * bits / 8);
    for (const float sample : samples)
        if (!floats) {
            // Whole numbers of `bits`, least significant byte first; 8 bits are unsigned.
            const auto full_scale = static_cast<double>((int64_t{1} << (bits - 1)) - 1);
            // With 8 bits, 0.5 becomes 0.5 * 127 = 63.5, rounded to 64 and stored as 192.
            const auto value = static_cast<int64_t>(std::llround(sample * full_scale)) + (bits == 8 ? 128 : 0);
            for (int byte = 0; byte < bits / 8; ++byte)
                body.writeByte(static_cast<char>((value >> (8 * byte)) & 0xff));
        } else if (bits == 64)
            body.writeDouble(sample);
        else
            body.writeFloat(sample);

    juce::FileOutputStream out(file);
    out << "RIFF";
    out.writeInt(static_cast<int>(body.getDataSize()));
    out.write(body.getData(), body.getDataSize());
    return file;
}

// JUCE's own reader refuses 64-bit floats, and takes a file as empty once its walk meets a chunk of no length.
TEST_F(AudioImport, WavsOf64BitFloatsOrWithEmptyChunksBeforeTheirDataAreRead) {
    auto tone = make_harmonic_tone(261.0, 4800, 48000.0, 6.0);
    float peak = 0.0f;
    for (const float sample : tone)
        peak = std::max(peak, std::abs(sample));
    // The samples are divided by the peak that is passed, so twice the true one takes them to 0.5
    // and leaves the import something to scale.
    scale_to_peak(tone.data(), tone.size(), 2.0f * peak);
    // The tolerances follow the step of each format: 1/127 or about 0.008 for 8 bits, 1/32767 or
    // about 0.00003 for 16. They are doubled below because the import doubles the samples.
    const struct {
        int bits;
        bool floats;
        int empty_chunks;
        float tolerance;
    } cases[] = {{64, true, 0, 1e-7f}, {32, true, 1, 1e-7f},  {32, true, 200'000, 1e-7f},  {64, true, 200'000, 1e-7f},
                 {8, false, 1, 1e-2f}, {16, false, 1, 1e-4f}, {24, false, 200'000, 1e-6f}, {32, false, 1, 1e-7f}};
    for (const auto& [bits, floats, empty_chunks, tolerance] : cases) {
        SCOPED_TRACE(juce::String(bits) + (floats ? " bits of floats, " : " bits, ") + juce::String(empty_chunks) +
                     " empty chunks");
        const auto file = write_wav(home.dir.getNonexistentChildFile("wav", ".wav"), tone, bits, floats, empty_chunks);
        EXPECT_TRUE(is_readable_audio_file(file));
        EXPECT_EQ(count_audio_file_samples(file), tone.size());
        const AudioFileImport audio(file);
        ASSERT_TRUE(audio.loaded);
        ASSERT_EQ(audio.num_samples, tone.size());
        // The tone's peak is 0.5, which the import takes to 1.
        for (int i = 0; i < tone.size(); i += 97)
            EXPECT_NEAR(audio.buffer.getSample(0, i), 2.0f * tone[i], 2.0f * tolerance) << i;
    }
}

} // namespace
} // namespace zent
