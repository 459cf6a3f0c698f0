/*
 * Synthesises four seconds of mono sound from a table and writes them as a 24-bit WAV file. Each
 * table row is turned into samples by a function that depends on nothing but the row and the time.
 * The writer adds the rows up in one buffer, and touches the disk after that.
 */
#include "recording.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace zent {

namespace {

constexpr double SAMPLE_RATE = 48000.0;
constexpr double LENGTH_S = 4.0;

struct Sound {
    double pitch_hz;
    int partials;
    double partial_spacing; ///< 1 is harmonic.
    double first_onset_s;
    double period_s;
    double attack_s;
    double decay_s;
};

constexpr Sound SOUNDS[] = {
    {55, 3, 1.0, 0.0, 1.0, 0.01, 0.25},    {220, 8, 1.0, 0.2, 4.0, 1.2, 1.0},      {523, 4, 2.0, 0.5, 1.3, 0.05, 0.3},
    {1175, 4, 1.41, 1.6, 1.5, 0.01, 0.45}, {3100, 5, 0.37, 0.25, 0.5, 0.01, 0.08}, {7400, 6, 0.19, 1.8, 4.0, 1.0, 0.8},
};

double sample_of(const Sound& sound, double time_s) {
    if (time_s < sound.first_onset_s)
        return 0.0;

    double sum = 0.0;
    for (int partial = 0; partial < sound.partials; ++partial) {
        const double hz = sound.pitch_hz * (1.0 + partial * sound.partial_spacing);
        sum += std::sin(juce::MathConstants<double>::twoPi * hz * time_s) / (partial + 1);
    }
    // Restarts the envelope at every period: an onset at 0.5 s with a period of 1.3 s sounds at
    // 0.5, 1.8 and 3.1 s.
    const double age_s = std::fmod(time_s - sound.first_onset_s, sound.period_s);
    // The rising line and the falling curve both equal 1 at the end of the attack, so the smaller
    // one passes from attack to decay without a jump.
    return sum * std::min(age_s / sound.attack_s, std::exp((sound.attack_s - age_s) / sound.decay_s));
}

} // namespace

void write_demo_recording(const juce::File& file) {
    juce::AudioBuffer<float> audio(1, static_cast<int>(LENGTH_S * SAMPLE_RATE));
    audio.clear();
    for (const auto& sound : SOUNDS)
        for (int index = 0; index < audio.getNumSamples(); ++index)
            audio.addSample(0, index, static_cast<float>(0.12 * sample_of(sound, index / SAMPLE_RATE)));

    const std::unique_ptr<juce::AudioFormatWriter> writer(
        juce::WavAudioFormat().createWriterFor(file.createOutputStream().release(), SAMPLE_RATE, 1, 24, {}, 0));
    if (writer == nullptr || !writer->writeFromAudioSampleBuffer(audio, 0, audio.getNumSamples()))
        throw std::runtime_error("cannot write " + file.getFullPathName().toStdString());
}

} // namespace zent
