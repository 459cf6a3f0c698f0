// Writes the burst of white noise that the shimmer convolves with:
//
//     tarvo_noise_response resources/embedded/wn_short.wav
//
// The noise is part of the shimmer's sound, so the seed never changes.

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <iostream>
#include <numbers>

namespace {

constexpr juce::int64 SEED = 41531;
// At 44100 Hz this is about 0.94 s.
constexpr int FRAMES = 41531;
constexpr int SAMPLE_RATE = 44100;
constexpr int CHANNELS = 2;
constexpr int BYTES_PER_SAMPLE = 3;
constexpr int BYTES_PER_FRAME = CHANNELS * BYTES_PER_SAMPLE;
// Gains of about 0.214 and 0.841 of full scale. The peak lies some 3.9 standard deviations out, so
// few draws are rejected.
constexpr double RMS_DB = -13.4;
constexpr double PEAK_DB = -1.5;

// The Box-Muller transform, with two draws for each value. `nextDouble` can return 0 but not 1, so
// subtracting it from 1 keeps the logarithm finite. The draws stand in separate statements, which
// fixes their order and so the noise.
double next_gaussian(juce::Random& random) {
    const double radius = std::sqrt(-2.0 * std::log(1.0 - random.nextDouble()));
    return radius * std::cos(2.0 * std::numbers::pi * random.nextDouble());
}

/// The same in both channels. The few draws beyond the peak level are drawn again.
juce::MemoryBlock make_samples() {
    const double rms = juce::Decibels::decibelsToGain(RMS_DB);
    const double peak = juce::Decibels::decibelsToGain(PEAK_DB);
    juce::Random random(SEED);
    juce::MemoryBlock bytes;

    // A pass adds six bytes or, for a rejected draw, none, so the loop ends at exactly 41531 * 6 =
    // 249186 bytes.
    while (bytes.getSize() < FRAMES * BYTES_PER_FRAME) {
        const double x = rms * next_gaussian(random);
        if (std::abs(x) > peak)
            continue;

        char sample[BYTES_PER_SAMPLE];
        // With the peak at 0.841, the largest value is about 7.06 million, inside the 24-bit limit
        // of 8388607.
        juce::ByteOrder::littleEndian24BitToChars(juce::roundToInt(x * (1 << 23)), sample);
        for (int channel = 0; channel < CHANNELS; ++channel)
            bytes.append(sample, sizeof sample);
    }
    return bytes;
}

// The order and widths of the fields are those of a WAV format chunk, and the stream writes them
// little-endian, as RIFF needs. The byte rate comes to 44100 * 6 = 264600.
juce::MemoryBlock make_format() {
    constexpr short PCM = 1;
    juce::MemoryOutputStream format;
    format.writeShort(PCM);
    format.writeShort(CHANNELS);
    format.writeInt(SAMPLE_RATE);
    format.writeInt(SAMPLE_RATE * BYTES_PER_FRAME);
    format.writeShort(BYTES_PER_FRAME);
    format.writeShort(8 * BYTES_PER_SAMPLE);
    return format.getMemoryBlock();
}

// `name` has to be four characters long. RIFF pads a chunk of odd length with a byte; the bodies
// written here are all even, so none is added.
void write_chunk(juce::OutputStream& out, const char* name, const juce::MemoryBlock& body) {
    out << name;
    out.writeInt(static_cast<int>(body.getSize()));
    out << body;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tarvo_noise_response OUTPUT.wav\n";
        return 2;
    }

    juce::MemoryOutputStream wave;
    wave << "WAVE";
    write_chunk(wave, "JUNK", juce::MemoryBlock(28, true));
    write_chunk(wave, "fmt ", make_format());
    write_chunk(wave, "LIST", juce::MemoryBlock("INFO", 4));
    write_chunk(wave, "data", make_samples());

    // The outer chunk comes last, because its size field counts everything in `wave`, including
    // the word "WAVE".
    juce::MemoryOutputStream riff;
    write_chunk(riff, "RIFF", wave.getMemoryBlock());

    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile(argv[1]);
    if (!file.replaceWithData(riff.getData(), riff.getDataSize())) {
        std::cerr << "cannot write " << file.getFullPathName() << '\n';
        return 1;
    }
    return 0;
}
