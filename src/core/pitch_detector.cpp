#include "core/pitch_detector.h"

#include "core/array_helpers.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace zent {
namespace {

constexpr double MIN_PITCHED_HZ = 20.0;
constexpr double MAX_PITCHED_HZ = 5000.0;
constexpr int NUM_PITCH_CLASSES = 12;

void add_frames(juce::Array<float>& sum, const juce::Array<float>& sound, const juce::Array<float>& window, int count) {
    for (int frame = 0; frame < count; ++frame) {
        const int start = frame * (sound.size() / count);
        juce::FloatVectorOperations::addWithMultiply(sum.data(), sound.data() + start, window.data(),
                                                     std::min(window.size(), sound.size() - start));
    }
}

/// Transforms the frame in place.
juce::Array<float> magnitude_spectrum(juce::Array<float>& frame, int fft_order) {
    const juce::dsp::FFT fft(fft_order);
    frame.resize(2 * fft.getSize());
    fft.performRealOnlyForwardTransform(frame.data(), true);

    juce::Array<float> magnitudes;
    for (int bin = 0; bin <= fft.getSize() / 2; ++bin)
        magnitudes.add(std::hypot(frame[2 * bin], frame[2 * bin + 1]));
    return magnitudes;
}

/// 0 is C. A frequency too low or too high to have a pitch counts as C too.
size_t pitch_class(double hz, double a4_hz) {
    if (!(hz > MIN_PITCHED_HZ && hz < MAX_PITCHED_HZ))
        return 0;
    const double note = std::clamp(12.0 * std::log2(hz / a4_hz) + 69.0, 0.0, 128.0);
    return static_cast<size_t>(std::lround(note)) % NUM_PITCH_CLASSES;
}

} // namespace

juce::Array<float> PitchDetector::sum_frames(const juce::Array<float>& mono) const {
    const int frame_size = 1 << fft_order;
    juce::Array<float> sum;
    sum.resize(2 * frame_size);
    add_frames(sum, mono, hann_window(frame_size), std::min(mono.size() / frame_size * 2 + 2, max_frames));
    return sum;
}

juce::Array<float> PitchDetector::sum_frames(const juce::Array<float>& left, const juce::Array<float>& right) const {
    const int frame_size = 1 << fft_order;
    const auto total_length = static_cast<juce::int64>(left.size()) + right.size();
    const int count = std::min(static_cast<int>(total_length / frame_size) + 2, max_frames);
    const auto window = hann_window(frame_size);

    juce::Array<float> sum;
    sum.resize(2 * frame_size);
    add_frames(sum, left, window, count);
    add_frames(sum, right, window, count);
    return sum;
}

double PitchDetector::estimate(juce::Array<float> frame, double sample_rate) const {
    const auto magnitudes = magnitude_spectrum(frame, fft_order);
    const auto peaks = find_peaks(magnitudes);

    float strongest = 0.0f;
    for (const int bin : peaks)
        strongest = std::max(strongest, magnitudes[bin]);

    struct Tally {
        float votes = 0.0f;
        double lowest_hz = 0.0;
    };
    std::array<Tally, NUM_PITCH_CLASSES> tallies{};
    int num_voters = 0;
    for (const int bin : peaks) {
        if (magnitudes[bin] <= strongest * peak_ratio)
            continue;

        // The divisor counts the Nyquist bin too, which makes the estimate flat by less than half a cent.
        const double hz = bin * (sample_rate * 0.5) / magnitudes.size();
        auto& tally = tallies[pitch_class(hz, ref_freq)];
        if (tally.votes == 0.0f)
            tally.lowest_hz = hz;
        tally.votes += magnitudes[bin];

        if (static_cast<float>(++num_voters) >= max_peaks)
            break;
    }

    const auto& winner = *std::ranges::max_element(tallies, {}, &Tally::votes);
    return winner.votes > 0.0f ? winner.lowest_hz : default_freq;
}

double PitchDetector::detect(const juce::Array<float>& mono, double sample_rate) const {
    return estimate(sum_frames(mono), sample_rate);
}

double PitchDetector::detect(const juce::Array<float>& left, const juce::Array<float>& right,
                             double sample_rate) const {
    return estimate(sum_frames(left, right), sample_rate);
}

double detect_pitch(const juce::Array<float>& mono, double sample_rate) {
    return PitchDetector().detect(mono, sample_rate);
}

double detect_pitch(const juce::Array<float>& left, const juce::Array<float>& right, double sample_rate) {
    return PitchDetector().detect(left, right, sample_rate);
}

} // namespace zent
