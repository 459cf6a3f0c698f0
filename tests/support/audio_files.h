#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <complex>
#include <vector>

namespace zent {

inline juce::Array<float> make_sine(double hz, int length, double sample_rate, float gain = 1.0f) {
    juce::Array<float> samples;
    for (int i = 0; i < length; ++i)
        samples.add(gain * static_cast<float>(std::sin(juce::MathConstants<double>::twoPi * hz * i / sample_rate)));
    return samples;
}

/// A tone whose k-th harmonic has the level 1/k, up to a quarter of the rate, which dies away by `decay_db_per_s`.
inline juce::Array<float> make_harmonic_tone(double hz, int length, double sample_rate, double decay_db_per_s = 0.0) {
    const int num_harmonics = static_cast<int>(std::ceil(sample_rate / 4 / hz)) - 1;
    juce::Array<float> samples;
    for (int i = 0; i < length; ++i) {
        // The k-th harmonic's phasor is the k-th power of the fundamental's.
        const auto fundamental = std::polar(1.0, juce::MathConstants<double>::twoPi * hz * i / sample_rate);
        auto harmonic = fundamental;
        double sum = 0.0;
        for (int k = 1; k <= num_harmonics; ++k, harmonic *= fundamental)
            sum += harmonic.imag() / k;
        samples.add(static_cast<float>(sum * std::pow(10.0, -decay_db_per_s * i / sample_rate / 20.0)));
    }
    return samples;
}

/// Writes channels of equal length in the format of the file's extension, at its greatest depth: a WAV holds floats.
inline bool write_audio_file(const juce::File& file, const std::vector<juce::Array<float>>& channels,
                             double sample_rate) {
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    auto* format = formats.findFormatForFileExtension(file.getFileExtension());
    if (format == nullptr || !file.deleteFile())
        return false;

    auto stream = file.createOutputStream();
    const std::unique_ptr<juce::AudioFormatWriter> writer(
        format->createWriterFor(stream.get(), sample_rate, static_cast<unsigned>(channels.size()),
                                format->getPossibleBitDepths().getLast(), {}, 0));
    if (writer == nullptr)
        return false;
    stream.release(); // The writer owns it now.

    // JUCE expects a null pointer after the last channel.
    std::vector<const float*> pointers(channels.size() + 1);
    for (size_t i = 0; i < channels.size(); ++i)
        pointers[i] = channels[i].data();
    return writer->writeFromFloatArrays(pointers.data(), static_cast<int>(channels.size()), channels[0].size());
}

} // namespace zent
