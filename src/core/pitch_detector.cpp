#include "core/pitch_detector.h"

#include "core/array_helpers.h"
#include "core/fft.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <complex>
#include <numeric>
#include <vector>

namespace zent {
namespace {

constexpr double MIN_PITCHED_HZ = 20.0;
constexpr double MAX_PITCHED_HZ = 5000.0;
constexpr int NUM_PITCH_CLASSES = 12;
/// Above this rate the frames are longer, so that they last as long as at 48 kHz and the harmonics of a 30 Hz tone lie
/// 5 bins apart rather than 2.5, where their windows' lobes would merge.
constexpr double MAX_RATE_OF_ORDER = 64000.0;

/// Adds up the magnitude spectra of Hann-windowed frames. The frames themselves are not added: frames that lie no whole
/// number of periods apart would cancel a partial.
class SpectrumSum {
public:
    explicit SpectrumSum(int fft_order)
        : fft(fft_order), window(hann_window(fft.size())), pair(fft.input()), spectrum(fft.output()) {
        magnitudes.resize(fft.size() / 2 + 1);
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
    using Complex = std::complex<float>;

    /// Faster than `std::abs`, which guards against an overflow that these values cannot reach.
    static float magnitude(Complex value) { return std::sqrt(std::norm(value)); }

    /// Two real frames share one complex transform, the first as its real part and the second as its imaginary part.
    /// Bin k of the first's spectrum is (Z[k] + conj(Z[N - k])) / 2, of the second's (Z[k] - conj(Z[N - k])) / 2i.
    void add_pair(bool with_second) {
        fft.forward();
        const auto size = spectrum.size();
        float* sums = magnitudes.data();
        for (size_t bin = 0; bin < static_cast<size_t>(magnitudes.size()); ++bin) {
            const auto here = spectrum[bin], mirrored = std::conj(spectrum[bin == 0 ? 0 : size - bin]);
            sums[bin] += 0.5f * magnitude(here + mirrored) + (with_second ? 0.5f * magnitude(here - mirrored) : 0.0f);
        }
    }

    ComplexFft fft;
    const juce::Array<float> window;
    const std::span<Complex> pair, spectrum;
    bool has_first = false;
    juce::Array<float> magnitudes;
};

/// Of the frame's first 2^`fft_order` samples, with silence past its end.
juce::Array<float> magnitude_spectrum(juce::Array<float>& frame, int fft_order) {
    RealFft fft(fft_order);
    frame.resize(fft.size());
    std::copy(frame.begin(), frame.end(), fft.samples().begin());
    fft.forward();

    juce::Array<float> magnitudes;
    for (const auto bin : fft.bins())
        magnitudes.add(std::hypot(bin.real(), bin.imag()));
    return magnitudes;
}

size_t pitch_class(double hz, double a4_hz) {
    const double note = std::clamp(12.0 * std::log2(hz / a4_hz) + 69.0, 0.0, 128.0);
    return static_cast<size_t>(std::lround(note)) % NUM_PITCH_CLASSES;
}

/// A sound whose strongest partial between 20 and 5000 Hz is this much weaker (60 dB) than a peak outside has no pitch.
constexpr float MIN_SHARE_OF_ANY_PEAK = 0.001f;
/// The harmonics of a fundamental that the winner may be, the highest first: the lowest fundamental that fits wins. The
/// 16th is the winner's class four octaves down.
constexpr std::array DIVISORS{16, 10, 9, 8, 7, 6, 5, 4, 3, 2};
/// A partial weaker than this share of the strongest (36 dB below it) is not looked at.
constexpr float SIGNIFICANT_SHARE = 0.016f;
/// A partial stands at least this many times (6 dB) above the valleys within this many bins on both sides.
constexpr float MIN_PROMINENCE = 2.0f;
constexpr int VALLEY_BINS = 5;
/// How far a partial may lie from a multiple of the fundamental: a share of its frequency, at most a share of the
/// fundamental, and never less than a share of a bin.
constexpr double HARMONIC_TOLERANCE = 0.03, MAX_TOLERANCE_OF_FUNDAMENTAL = 0.08, MIN_TOLERANCE_BINS = 0.35;
/// The share of the places of the fundamental's series that the winner's own series misses that must hold a partial.
constexpr double MIN_SERIES_SHARE = 0.4;
/// A fundamental at least this share (12 dB below) of the strongest partial is strong.
constexpr float STRONG_FUNDAMENTAL_SHARE = 0.25f;
/// The strongest partials' share of the votes that must lie on the fundamental's series.
constexpr float MIN_VOTES_ON_SERIES = 0.8f;

struct Partial {
    double hz = 0.0;
    float magnitude = 0.0f;
    int bin = 0;
};

/// The peak's place between bins, from a parabola through the logarithms of its magnitude and its neighbours'.
double interpolated_bin(const juce::Array<float>& magnitudes, int bin) {
    if (bin <= 0 || bin >= magnitudes.size() - 1)
        return bin;
    constexpr float TINY = 1e-30f;
    const double left = std::log(std::max(magnitudes[bin - 1], TINY));
    const double centre = std::log(std::max(magnitudes[bin], TINY));
    const double right = std::log(std::max(magnitudes[bin + 1], TINY));
    const double curvature = left - 2.0 * centre + right;
    if (!(curvature < 0.0))
        return bin;
    return bin + std::clamp(0.5 * (left - right) / curvature, -0.5, 0.5);
}

/// Whether the peak rises above the valleys beside it, rather than being a ripple on a broad hump or on noise. A valley
/// is the lowest bin within a few bins, short of one higher than the peak.
bool stands_out(const juce::Array<float>& magnitudes, int bin) {
    float higher_valley = 0.0f;
    for (const int direction : {-1, 1}) {
        float valley = magnitudes[bin];
        for (int distance = 1; distance <= VALLEY_BINS; ++distance) {
            const int other = bin + direction * distance;
            if (other < 0 || other >= magnitudes.size() || magnitudes[other] > magnitudes[bin])
                break;
            valley = std::min(valley, magnitudes[other]);
        }
        higher_valley = std::max(higher_valley, valley);
    }
    return magnitudes[bin] >= MIN_PROMINENCE * higher_valley;
}

/// The significant partials of a spectrum, ascending, and where a harmonic series finds them.
class Partials {
public:
    Partials(std::vector<Partial> all, double hz_per_bin) : partials(std::move(all)), hz_per_bin(hz_per_bin) {}

    /// The partial nearest to the `harmonic`-th multiple of the fundamental, if one is near enough.
    const Partial* find(double fundamental_hz, int harmonic) const {
        const double hz = fundamental_hz * harmonic;
        const auto after = std::ranges::lower_bound(partials, hz, {}, &Partial::hz);
        const Partial* nearest = after == partials.end() ? nullptr : &*after;
        if (after != partials.begin() && (nearest == nullptr || hz - std::prev(after)->hz < nearest->hz - hz))
            nearest = &*std::prev(after);
        return nearest != nullptr && is_harmonic(nearest->hz, fundamental_hz, harmonic) ? nearest : nullptr;
    }

    /// Whether a partial at `hz` is the `harmonic`-th of the fundamental.
    bool is_harmonic(double hz, double fundamental_hz, int harmonic) const {
        const double tolerance =
            std::max(MIN_TOLERANCE_BINS * hz_per_bin,
                     std::min(HARMONIC_TOLERANCE * harmonic, MAX_TOLERANCE_OF_FUNDAMENTAL) * fundamental_hz);
        return std::abs(hz - harmonic * fundamental_hz) <= tolerance;
    }

private:
    std::vector<Partial> partials;
    double hz_per_bin;
};

/// Whether the places of the fundamental's series between the winner's own harmonics are filled, up to about twice the
/// winner. The harmonics that share a factor with the divisor belong to a higher fundamental's series too.
bool fills_series(const Partials& partials, double fundamental_hz, int divisor, bool is_strong) {
    int places = 0, filled = 0;
    for (int harmonic = 1; harmonic <= 2 * divisor + 1 && harmonic * fundamental_hz < MAX_PITCHED_HZ; ++harmonic) {
        if (std::gcd(harmonic, divisor) != 1)
            continue;
        ++places;
        filled += partials.find(fundamental_hz, harmonic) != nullptr ? 1 : 0;
    }
    // A strong fundamental needs less support: a high one has few places below the highest frequency looked at.
    return filled >= (is_strong ? 1 : 2) && filled >= MIN_SERIES_SHARE * places;
}

/// Whether a strong fundamental some octaves below the winner has a partial at each octave between. Stops that sound
/// in octaves, as an organ's do, fill no other place.
bool fills_octaves(const Partials& partials, double fundamental_hz, int divisor, bool is_strong) {
    if (!is_strong || !std::has_single_bit(static_cast<unsigned>(divisor)))
        return false;
    for (int harmonic = 2; harmonic < divisor; harmonic *= 2)
        if (partials.find(fundamental_hz, harmonic) == nullptr)
            return false;
    return true;
}

/// Whether `fundamental_hz`, the `divisor`-th part of the winner's frequency, where `fundamental` lies, has the
/// partials of a fundamental, and the strongest partials lie on its series.
bool is_fundamental(const Partials& partials, const Partial& fundamental, double fundamental_hz, int divisor,
                    const std::vector<Partial>& voters, float strongest) {
    const bool is_strong = fundamental.magnitude >= STRONG_FUNDAMENTAL_SHARE * strongest;
    if (!fills_series(partials, fundamental_hz, divisor, is_strong) &&
        !fills_octaves(partials, fundamental_hz, divisor, is_strong))
        return false;

    float on_series = 0.0f, total = 0.0f;
    for (const auto& voter : voters) {
        total += voter.magnitude;
        const int harmonic = static_cast<int>(std::lround(voter.hz / fundamental_hz));
        on_series += partials.is_harmonic(voter.hz, fundamental_hz, harmonic) ? voter.magnitude : 0.0f;
    }
    return on_series >= MIN_VOTES_ON_SERIES * total;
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
    // The divisor counts the Nyquist bin too, which makes the estimate flat by less than half a cent.
    const double hz_per_bin = sample_rate * 0.5 / magnitudes.size();
    std::vector<Partial> peaks;
    float strongest = 0.0f, strongest_anywhere = 0.0f;
    for (const int bin : find_peaks(magnitudes)) {
        const double hz = interpolated_bin(magnitudes, bin) * hz_per_bin;
        strongest_anywhere = std::max(strongest_anywhere, magnitudes[bin]);
        if (hz > MIN_PITCHED_HZ && hz < MAX_PITCHED_HZ) {
            peaks.push_back({hz, magnitudes[bin], bin});
            strongest = std::max(strongest, magnitudes[bin]);
        }
    }
    // Peaks far below one outside the range are the rounding errors of its transform.
    if (!(strongest > 0.0f) || strongest < MIN_SHARE_OF_ANY_PEAK * strongest_anywhere)
        return default_freq;

    struct Tally {
        float votes = 0.0f;
        double lowest_hz = 0.0;
    };
    std::array<Tally, NUM_PITCH_CLASSES> tallies{};
    std::vector<Partial> voters;
    for (const auto& peak : peaks) {
        if (peak.magnitude <= strongest * peak_ratio)
            continue;
        auto& tally = tallies[pitch_class(peak.hz, ref_freq)];
        if (tally.votes == 0.0f)
            tally.lowest_hz = peak.hz;
        tally.votes += peak.magnitude;
        voters.push_back(peak);
        if (static_cast<float>(voters.size()) >= max_peaks)
            break;
    }
    const double winner_hz = std::ranges::max_element(tallies, {}, &Tally::votes)->lowest_hz;

    // The winner is often a harmonic of a weaker fundamental, which is then the pitch.
    std::vector<Partial> significant;
    for (const auto& peak : peaks)
        if (peak.magnitude >= SIGNIFICANT_SHARE * strongest && stands_out(magnitudes, peak.bin))
            significant.push_back(peak);
    const Partials partials(std::move(significant), hz_per_bin);
    struct Candidate {
        int divisor = 1;
        Partial fundamental;
    };
    std::vector<Candidate> candidates;
    for (const int divisor : DIVISORS) {
        const double fundamental_hz = winner_hz / divisor;
        if (fundamental_hz <= MIN_PITCHED_HZ)
            continue;
        if (const auto* fundamental = partials.find(fundamental_hz, 1);
            fundamental != nullptr &&
            is_fundamental(partials, *fundamental, fundamental_hz, divisor, voters, strongest))
            candidates.push_back({divisor, *fundamental});
    }
    if (candidates.empty())
        return winner_hz;

    // Fundamentals of which neither is a harmonic of the other are rivals, and the stronger one wins: in a dense
    // spectrum a weak low one finds partials anywhere. Then the lowest fundamental whose series holds the winner's
    // series is the pitch; the divisors run from the highest, and the stronger one itself is the last to qualify.
    const auto& stronger = *std::ranges::max_element(
        candidates, {}, [](const Candidate& candidate) { return candidate.fundamental.magnitude; });
    return std::ranges::find_if(candidates,
                                [&](const Candidate& candidate) { return candidate.divisor % stronger.divisor == 0; })
        ->fundamental.hz;
}

PitchDetector PitchDetector::at_rate(double sample_rate) const {
    auto settings = *this;
    for (double rate = sample_rate; rate > MAX_RATE_OF_ORDER; rate /= 2.0)
        ++settings.fft_order;
    return settings;
}

double PitchDetector::detect(const juce::Array<float>& mono, double sample_rate) const {
    const auto settings = at_rate(sample_rate);
    return settings.estimate_from_spectrum(settings.sum_spectra(mono), sample_rate);
}

double PitchDetector::detect(const juce::Array<float>& left, const juce::Array<float>& right,
                             double sample_rate) const {
    const auto settings = at_rate(sample_rate);
    return settings.estimate_from_spectrum(settings.sum_spectra(left, right), sample_rate);
}

double detect_pitch(const juce::Array<float>& mono, double sample_rate) {
    return PitchDetector().detect(mono, sample_rate);
}

double detect_pitch(const juce::Array<float>& left, const juce::Array<float>& right, double sample_rate) {
    return PitchDetector().detect(left, right, sample_rate);
}

} // namespace zent
