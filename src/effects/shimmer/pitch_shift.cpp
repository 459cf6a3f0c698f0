/*
 * Replays the low-passed left input through overlapping grains, each reading the delay line at the
 * speed of the pitch ratio. For each sample the grains are summed first, then the filtered input
 * enters the line, and the mix of both passes a DC blocker. The low-pass depends on the sample
 * rate and on the pitch, so setting either designs it again. The right channel is not touched.
 */
#include "effects/shimmer/pitch_shift.h"

#include <juce_dsp/juce_dsp.h>

namespace zent {

namespace {

constexpr float MAX_SEMITONES = 12.0f;
constexpr float AUDIBLE_LIMIT_HZ = 20000.0f;
constexpr float LINE_MS = 220.0f;
constexpr int GRAIN_MS = 100;
// Eight evenly spaced Hann windows, each averaging a half, sum to about 4, and this gain makes it
// 2.
constexpr float WINDOW_GAIN = 0.5f;

/// Each grain starts up to this much further back, by chance, which smears the grains' edges.
constexpr double JITTER_MS = 40.0;
constexpr int JITTER_STEPS = 1000;

} // namespace

PitchShift::PitchShift(juce::int64 seed) : random(seed) {
    for (size_t i = 0; i < grains.size(); ++i)
        grains[i].position = static_cast<float>(line.size) * static_cast<float>(i) / GRAIN_COUNT;
}

void PitchShift::prepare(double new_sample_rate) {
    if (new_sample_rate == sample_rate)
        return;

    sample_rate = new_sample_rate;
    line.resize(sample_rate, LINE_MS);
    line.clear();
    set_grain_length(GRAIN_MS);
    design_antialias();
}

void PitchShift::set_grain_length(int ms) {
    grain_length = std::max(static_cast<int>(ms * sample_rate * 0.001), 2);

    using Windowing = juce::dsp::WindowingFunction<float>;
    window.resize(static_cast<size_t>(grain_length));
    Windowing::fillWindowingTables(window.data(), window.size(), Windowing::hann, false);
    juce::FloatVectorOperations::multiply(window.data(), WINDOW_GAIN, grain_length);

    // The ages are staggered so that the windows overlap evenly: with 4800 samples they are 0,
    // 600, 1200 and so on.
    for (int i = 0; i < GRAIN_COUNT; ++i)
        grains[static_cast<size_t>(i)].age = grain_length * i / GRAIN_COUNT;
}

void PitchShift::set_pitch(float new_semitones) {
    new_semitones = std::clamp(new_semitones, -MAX_SEMITONES, MAX_SEMITONES);
    // An empty `semitones` equals no number, so a first pitch of 0 still gets through.
    if (semitones == new_semitones)
        return;

    semitones = new_semitones;
    ratio = std::pow(2.0f, new_semitones / 12.0f);
    design_antialias();
}

void PitchShift::design_antialias() {
    if (sample_rate <= 0.0 || !semitones)
        return;

    // Whatever would land above the limit is cut before it is replayed: an octave up has a ratio
    // of 2, so the cutoff is 10000 Hz. Shifting down keeps 20000 Hz.
    const float cutoff_hz = AUDIBLE_LIMIT_HZ / std::max(ratio, 1.0f);
    antialias.setCoefficients(juce::IIRCoefficients::makeLowPass(sample_rate, limit_filter_hz(cutoff_hz, sample_rate)));
}

float PitchShift::play(Grain& grain) {
    const auto whole = static_cast<int>(grain.position);
    const float a = line.buffer[static_cast<size_t>(whole & line.mask)];
    const float b = line.buffer[static_cast<size_t>((whole + 1) & line.mask)];
    const float sample = a + (b - a) * (grain.position - static_cast<float>(whole));
    const float gain = window[static_cast<size_t>(grain.age)];

    grain.position += grain.increment;
    if (++grain.age >= grain_length)
        restart(grain);
    return sample * gain;
}

/// The grain starts so far back that it never catches up with the input.
void PitchShift::restart(Grain& grain) {
    const float jitter01 = static_cast<float>(random.next() % JITTER_STEPS) / JITTER_STEPS;
    const auto jitter = static_cast<float>(sample_rate / 1000.0 * jitter01 * JITTER_MS);
    const float span = static_cast<float>(grain_length) * ratio;
    // At a ratio of 2 and 4800 samples, the grain starts 9600 behind plus the jitter, reads 9600
    // while the input moves on by 4800, and ends 4800 behind plus the jitter.
    grain = {.age = 0, .position = static_cast<float>(line.size + line.write_pos) - span - jitter, .increment = ratio};
}

void PitchShift::process(const StereoBuffer& input, StereoBuffer& output, int n) {
    for (int i = 0; i < n; ++i) {
        float shifted = 0.0f;
        for (auto& grain : grains)
            shifted += play(grain);

        const float filtered = antialias.processSingleSampleRaw(input.left[i]);
        line.write(filtered);
        output.left[i] = dc.process((1.0f - mix) * filtered + mix * shifted);
    }
}

} // namespace zent
