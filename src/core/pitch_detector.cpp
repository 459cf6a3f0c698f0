#include "core/pitch_detector.h"

#include "core/array_helpers.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <vector>

namespace zent {
namespace {

constexpr double MIN_PITCHED_HZ = 20.0;
constexpr double MAX_PITCHED_HZ = 5000.0;
constexpr int NUM_PITCH_CLASSES = 12;

/// Adds up the magnitude spectra of Hann-windowed frames. The frames themselves are not added: frames that lie no whole
/// number of periods apart would cancel a partial.
class SpectrumSum {
public:
    explicit SpectrumSum(int fft_order)
        : fft(fft_order), window(hann_window(fft.getSize())), pair(static_cast<size_t>(fft.getSize())),
          spectrum(pair.size()) {
        magnitudes.resize(fft.getSize() / 2 + 1);
    }

    /// `count` frames spread evenly over the sound; what lies past its end counts as silence.
    void add_frames(const juce::Array<float>& sound, int count) {
        for (int index = 0; index < count; ++index) {
            const int start = index * (sound.size() / count);
            const int length = std::min(window.size(), sound.size() - start);
            if (length <= 0)
                continue;
            // The first frame of a pair goes into the real parts, the second into the imaginary parts.
            const float* samples = sound.data() + start;
            const float* weights = window.data();
            if (has_first) {
                for (int i = 0; i < length; ++i)
                    pair[static_cast<size_t>(i)].imag(samples[i] * weights[i]);
            } else {
                for (int i = 0; i < length; ++i)
                    pair[static_cast<size_t>(i)] = {samples[i] * weights[i], 0.0f};
                std::fill(pair.begin() + length, pair.end(), Complex());
            }
            if (has_first)
                add_pair(true);
            has_first = !has_first;
        }
    }

    juce::Array<float> take() {
        if (has_first)
            add_pair(false);
        has_first = false;
        return std::move(magnitudes);
    }

private:
    using Complex = juce::dsp::Complex<float>;

    /// Faster than `std::abs`, which guards against an overflow that these values cannot reach.
    static float magnitude(Complex value) { return std::sqrt(std::norm(value)); }

    /// Two real frames share one complex transform, the first as its real part and the second as its imaginary part.
    /// Bin k of the first's spectrum is (Z[k] + conj(Z[N - k])) / 2, of the second's (Z[k] - conj(Z[N - k])) / 2i.
    void add_pair(bool with_second) {
        fft.perform(pair.data(), spectrum.data(), false);
        const auto size = spectrum.size();
        float* sums = magnitudes.data();
        for (size_t bin = 0; bin < static_cast<size_t>(magnitudes.size()); ++bin) {
            const auto here = spectrum[bin], mirrored = std::conj(spectrum[bin == 0 ? 0 : size - bin]);
            sums[bin] += 0.5f * magnitude(here + mirrored) + (with_second ? 0.5f * magnitude(here - mirrored) : 0.0f);
        }
    }

    const juce::dsp::FFT fft;
    const juce::Array<float> window;
    std::vector<Complex> pair, spectrum;
    bool has_first = false;
    juce::Array<float> magnitudes;
};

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

juce::Array<float> PitchDetector::sum_spectra(const juce::Array<float>& mono) const {
    SpectrumSum sum(fft_order);
    sum.add_frames(mono, std::min(mono.size() / (1 << fft_order) * 2 + 2, max_frames));
    return sum.take();
}

juce::Array<float> PitchDetector::sum_spectra(const juce::Array<float>& left, const juce::Array<float>& right) const {
    const auto total_length = static_cast<juce::int64>(left.size()) + right.size();
    const int count = std::min(static_cast<int>(total_length / (1 << fft_order)) + 2, max_frames);
    SpectrumSum sum(fft_order);
    sum.add_frames(left, count);
    sum.add_frames(right, count);
    return sum.take();
}

double PitchDetector::estimate(juce::Array<float> frame, double sample_rate) const {
    return estimate_from_spectrum(magnitude_spectrum(frame, fft_order), sample_rate);
}

double PitchDetector::estimate_from_spectrum(const juce::Array<float>& magnitudes, double sample_rate) const {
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
    return estimate_from_spectrum(sum_spectra(mono), sample_rate);
}

double PitchDetector::detect(const juce::Array<float>& left, const juce::Array<float>& right,
                             double sample_rate) const {
    return estimate_from_spectrum(sum_spectra(left, right), sample_rate);
}

double detect_pitch(const juce::Array<float>& mono, double sample_rate) {
    return PitchDetector().detect(mono, sample_rate);
}

double detect_pitch(const juce::Array<float>& left, const juce::Array<float>& right, double sample_rate) {
    return PitchDetector().detect(left, right, sample_rate);
}

} // namespace zent
