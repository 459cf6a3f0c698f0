#include "core/pitch_detector.h"

#include "core/array_helpers.h"
#include "core/fft.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <complex>
#include <deque>
#include <limits>
#include <numeric>
#include <optional>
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
/// The winner may be any harmonic of a fundamental up to this one, tried from the highest: the lowest fundamental that
/// fits wins. The 16th is the winner's class four octaves down.
constexpr int MAX_DIVISOR = 16;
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
/// In the vote, a partial may lie this share of its frequency off a harmonic, at most this share of the fundamental:
/// the partials of a real string are stretched sharp, by more the higher they are, and a sampled one may be flat.
constexpr double STRETCH_SHARE = 0.05, MAX_STRETCH_OF_FUNDAMENTAL = 0.25;
/// A fundamental below the winner carries its own weight: it is at least this share (28 dB below) of the strongest of
/// its next harmonics, the partials whose series it claims.
constexpr float MIN_SHARE_OF_NEXT_HARMONICS = 0.04f;
constexpr int NEXT_HARMONICS = 4;
/// A fundamental that is missing is heard where its 2nd, 3rd and 4th harmonics are all there, each at least this share
/// (30 dB below) of the strongest partial.
constexpr float MIN_SHARE_OF_PLAIN_SERIES = 0.03f;
/// A sound has one pitch where at least this share of its energy between 20 and 5000 Hz lies in partials...
constexpr double MIN_PARTIAL_SHARE = 0.5;
/// ... and at least this share of theirs lies on the fundamental's series.
constexpr double MIN_SERIES_SHARE_OF_ENERGY = 0.85;
/// A bar struck above this frequency may have this share of its partials' energy on the series, where no more than this
/// share lies off it below its octave.
constexpr double MIN_BAR_HZ = 250.0, MIN_SERIES_SHARE_OF_BAR = 0.7, MAX_SHARE_OFF_SERIES_BELOW_OCTAVE = 0.02;
/// A partial below this frequency that holds this share of its series' energy, with hardly a harmonic above it, is the
/// thump of a kick drum or a low tom, or the rumble under a loop. A plucked or blown low note has harmonics.
constexpr double MAX_LONE_PARTIAL_HZ = 100.0, MIN_SHARE_OF_LONE_PARTIAL = 0.97;
/// Up to this frequency a broad partial that holds this share of its series' energy, beside noise, with less than this
/// share of the sound's energy in partials, is the body of a tom or a snare ringing after the hit: its pitch falls as
/// it rings, and it is damped. A string, a tine or a bar of that pitch rings at one frequency, and its peak is as
/// narrow as the window makes it, at least this many times (14 dB) higher than the bins a few bins away.
constexpr double MAX_DRUM_BODY_HZ = 250.0, MIN_SHARE_OF_DRUM_BODY = 0.95, MAX_PARTIAL_SHARE_OF_DRUM = 0.93;
constexpr float MIN_NARROWNESS = 5.0f;
constexpr int NARROWNESS_BINS_FROM = 3, NARROWNESS_BINS_TO = 4;
/// A share of the partials' energy, off the series below the octave of the fundamental, or in another series, that
/// makes a chord where it is stronger than the fundamental: a single note's weak fundamental has less beside it.
constexpr double MIN_SHARE_OFF_SERIES_OF_CHORD = 0.012, MIN_SHARE_OF_OTHER_SERIES = 0.05;
/// A share of the partials' energy off the series below the octave of a lone partial that makes it struck metal.
constexpr double MIN_SHARE_OFF_SERIES_OF_METAL = 0.05;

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
bool stands_out(const juce::Array<float>& magnitudes, int bin, int valley_bins = VALLEY_BINS) {
    float higher_valley = 0.0f;
    for (const int direction : {-1, 1}) {
        float valley = magnitudes[bin];
        for (int distance = 1; distance <= valley_bins; ++distance) {
            const int other = bin + direction * distance;
            if (other < 0 || other >= magnitudes.size() || magnitudes[other] > magnitudes[bin])
                break;
            valley = std::min(valley, magnitudes[other]);
        }
        higher_valley = std::max(higher_valley, valley);
    }
    return magnitudes[bin] >= MIN_PROMINENCE * higher_valley;
}

/// How many times the peak is higher than the highest of the bins a few bins away from it on either side.
float narrowness(const juce::Array<float>& magnitudes, int bin) {
    float beside = 0.0f;
    for (int distance = NARROWNESS_BINS_FROM; distance <= NARROWNESS_BINS_TO; ++distance)
        for (const int other : {bin - distance, bin + distance})
            if (other >= 0 && other < magnitudes.size())
                beside = std::max(beside, magnitudes[other]);
    return beside > 0.0f ? magnitudes[bin] / beside : std::numeric_limits<float>::infinity();
}

/// The significant partials of a spectrum, ascending, and where a harmonic series finds them.
class Partials {
public:
    Partials(std::vector<Partial> all, double hz_per_bin) : partials(std::move(all)), hz_per_bin(hz_per_bin) {}

    const std::vector<Partial>& all() const { return partials; }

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

    /// Whether a partial at `hz` lies on the fundamental's series, as near as the partials of a real string do.
    bool is_on_series(double hz, double fundamental_hz) const {
        const int harmonic = static_cast<int>(std::lround(hz / fundamental_hz));
        if (harmonic < 1)
            return false;
        const double stretch = std::min(STRETCH_SHARE * hz, MAX_STRETCH_OF_FUNDAMENTAL * fundamental_hz);
        return is_harmonic(hz, fundamental_hz, harmonic) || std::abs(hz - harmonic * fundamental_hz) <= stretch;
    }

    /// The strongest of the partials at the harmonics from `first` to `last`, or 0.
    float strongest_harmonic(double fundamental_hz, int first, int last) const {
        float strongest = 0.0f;
        for (int harmonic = first; harmonic <= last; ++harmonic)
            if (const auto* partial = find(fundamental_hz, harmonic))
                strongest = std::max(strongest, partial->magnitude);
        return strongest;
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
        on_series += partials.is_on_series(voter.hz, fundamental_hz) ? voter.magnitude : 0.0f;
    }
    return on_series >= MIN_VOTES_ON_SERIES * total;
}

/// Where the fundamental's place is empty but its 2nd, 3rd and 4th harmonics are all strong and no strong partial lies
/// off the series among them, the fundamental that they make heard, placed by them; else nothing. The notes of a chord
/// are harmonics of a low fundamental too, but other partials lie between them.
std::optional<Partial> missing_fundamental(const Partials& partials, double fundamental_hz, float strongest) {
    constexpr int PLAIN_HARMONICS = 4;
    for (const auto& partial : partials.all()) {
        const int harmonic = static_cast<int>(std::lround(partial.hz / fundamental_hz));
        if (harmonic > PLAIN_HARMONICS)
            break;
        if (partial.magnitude >= MIN_SHARE_OF_PLAIN_SERIES * strongest &&
            (harmonic < 1 || !partials.is_harmonic(partial.hz, fundamental_hz, harmonic)))
            return std::nullopt;
    }
    double sum_hz = 0.0;
    int sum_harmonics = 0;
    for (int harmonic = 2; harmonic <= PLAIN_HARMONICS; ++harmonic) {
        const auto* partial = partials.find(fundamental_hz, harmonic);
        if (partial == nullptr || partial->magnitude < MIN_SHARE_OF_PLAIN_SERIES * strongest)
            return std::nullopt;
        sum_hz += partial->hz;
        sum_harmonics += harmonic;
    }
    return Partial{sum_hz / sum_harmonics, 0.0f, 0};
}

/// How far a partial may spread on either side of its peak: the main lobe of the window, or the vibrato of a voice or
/// a bow, up to half a semitone.
int spread_bins(int bin) {
    constexpr int LOBE_BINS = 2;
    constexpr double VIBRATO_SHARE = 0.03;
    return std::max(LOBE_BINS, static_cast<int>(std::lround(VIBRATO_SHARE * bin)));
}

struct EnergyShares {
    double in_partials = 0.0, on_series = 0.0, in_fundamental = 0.0;
    /// Of the partials' energy: off the series below twice the fundamental, and of that what lies above the
    /// fundamental; in the fundamental itself; and in the strongest other series, a partial off the fundamental's
    /// series with harmonics of its own off it too.
    double off_series_below_octave = 0.0, off_series_within_octave = 0.0, fundamental_of_partials = 0.0,
           other_series = 0.0;
    bool fundamental_is_strongest = false;
};

/// The energy of the strongest series among partials, each with its energy, that lie off the fundamental's series: a
/// partial with at least two of its own next harmonics among them. The other notes of a chord or a mix make one.
double strongest_other_series(const std::vector<std::pair<Partial, double>>& off_series, const Partials& partials) {
    constexpr int MIN_HARMONICS = 2, LAST_HARMONIC = 8;
    double strongest = 0.0;
    for (auto root = off_series.begin(); root != off_series.end(); ++root) {
        double energy = root->second;
        int harmonics = 0;
        for (int harmonic = 2; harmonic <= LAST_HARMONIC; ++harmonic) {
            const auto found = std::find_if(std::next(root), off_series.end(), [&](const auto& other) {
                return partials.is_harmonic(other.first.hz, root->first.hz, harmonic);
            });
            if (found != off_series.end()) {
                energy += found->second;
                ++harmonics;
            }
        }
        strongest = harmonics >= MIN_HARMONICS ? std::max(strongest, energy) : strongest;
    }
    return strongest;
}

/// The share of the energy between 20 and 5000 Hz that lies in the partials; the share of theirs that lies on the
/// fundamental's series, as the vote finds it, and what lies off it; and the share of the energy of its strict
/// harmonics that lies in the fundamental itself.
EnergyShares energy_shares(const juce::Array<float>& magnitudes, const std::vector<Partial>& partials_found,
                           const Partials& partials, double fundamental_hz, double hz_per_bin) {
    const auto energy = [&](int from, int to) {
        double sum = 0.0;
        for (int bin = std::max(from, 0); bin <= std::min(to, magnitudes.size() - 1); ++bin)
            sum += juce::square(static_cast<double>(magnitudes[bin]));
        return sum;
    };
    const double total = energy(static_cast<int>(std::ceil(MIN_PITCHED_HZ / hz_per_bin)),
                                static_cast<int>(std::floor(MAX_PITCHED_HZ / hz_per_bin)));
    double in_partials = 0.0, on_series = 0.0, harmonic_energy = 0.0, in_fundamental = 0.0, off_below_octave = 0.0,
           off_within_octave = 0.0;
    float strongest = 0.0f, strongest_fundamental = 0.0f;
    int counted_to = -1;
    std::vector<std::pair<Partial, double>> off_series;
    for (const auto& partial : partials_found) {
        // Partials closer than their spread share the bins between them, which count once.
        const int reach = spread_bins(partial.bin);
        const int from = std::max(partial.bin - reach, counted_to + 1), to = partial.bin + reach;
        const double lobe = energy(from, to);
        counted_to = to;
        in_partials += lobe;
        const bool is_on_series = partials.is_on_series(partial.hz, fundamental_hz);
        on_series += is_on_series ? lobe : 0.0;
        off_below_octave += !is_on_series && partial.hz < 2.0 * fundamental_hz ? lobe : 0.0;
        off_within_octave +=
            !is_on_series && partial.hz > fundamental_hz && partial.hz < 2.0 * fundamental_hz ? lobe : 0.0;
        if (!is_on_series)
            off_series.emplace_back(partial, lobe);
        strongest = std::max(strongest, partial.magnitude);
        const int harmonic = static_cast<int>(std::lround(partial.hz / fundamental_hz));
        if (harmonic >= 1 && partials.is_harmonic(partial.hz, fundamental_hz, harmonic)) {
            harmonic_energy += lobe;
            in_fundamental += harmonic == 1 ? lobe : 0.0;
            strongest_fundamental =
                harmonic == 1 ? std::max(strongest_fundamental, partial.magnitude) : strongest_fundamental;
        }
    }
    const auto share = [](double part, double whole) { return whole > 0.0 ? part / whole : 0.0; };
    return {share(in_partials, total),
            share(on_series, in_partials),
            share(in_fundamental, harmonic_energy),
            share(off_below_octave, in_partials),
            share(off_within_octave, in_partials),
            share(in_fundamental, in_partials),
            share(strongest_other_series(off_series, partials), in_partials),
            strongest > 0.0f && strongest_fundamental == strongest};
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
    return analyse_frame(std::move(frame), sample_rate).hz;
}

PitchEstimate PitchDetector::analyse_frame(juce::Array<float> frame, double sample_rate) const {
    return analyse_spectrum(magnitude_spectrum(frame, fft_order), sample_rate);
}

double PitchDetector::estimate_from_spectrum(const juce::Array<float>& magnitudes, double sample_rate) const {
    return analyse_spectrum(magnitudes, sample_rate).hz;
}

PitchEstimate PitchDetector::analyse_spectrum(const juce::Array<float>& magnitudes, double sample_rate) const {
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
        return {default_freq, PitchSource::NO_PARTIALS, default_freq};

    struct Tally {
        float votes = 0.0f;
        double lowest_hz = 0.0;
        float lowest_magnitude = 0.0f;
    };
    std::array<Tally, NUM_PITCH_CLASSES> tallies{};
    std::vector<Partial> voters;
    for (const auto& peak : peaks) {
        if (peak.magnitude <= strongest * peak_ratio)
            continue;
        auto& tally = tallies[pitch_class(peak.hz, ref_freq)];
        if (tally.votes == 0.0f) {
            tally.lowest_hz = peak.hz;
            tally.lowest_magnitude = peak.magnitude;
        }
        tally.votes += peak.magnitude;
        voters.push_back(peak);
        if (static_cast<float>(voters.size()) >= max_peaks)
            break;
    }
    const auto& winner = *std::ranges::max_element(tallies, {}, &Tally::votes);
    const double winner_hz = winner.lowest_hz;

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
    for (int divisor = MAX_DIVISOR; divisor >= 2; --divisor) {
        const double fundamental_hz = winner_hz / divisor;
        if (fundamental_hz <= MIN_PITCHED_HZ)
            continue;
        // A partial far weaker than the harmonics above it, the winner among them even where noise hides its
        // flanks, counts as missing.
        const float next_harmonics = std::max(partials.strongest_harmonic(fundamental_hz, 2, NEXT_HARMONICS),
                                              divisor <= NEXT_HARMONICS ? winner.lowest_magnitude : 0.0f);
        const auto* found = partials.find(fundamental_hz, 1);
        const auto fundamental = found != nullptr && found->magnitude >= MIN_SHARE_OF_NEXT_HARMONICS * next_harmonics
                                     ? std::optional(*found)
                                     : missing_fundamental(partials, fundamental_hz, strongest);
        if (fundamental && is_fundamental(partials, *fundamental, fundamental_hz, divisor, voters, strongest))
            candidates.push_back({divisor, *fundamental});
    }

    double answer_hz = winner_hz;
    if (!candidates.empty()) {
        // Fundamentals of which neither is a harmonic of the other are rivals, and the stronger one wins: in a dense
        // spectrum a weak low one finds partials anywhere. Then the lowest fundamental whose series holds the
        // winner's series is the pitch; the divisors run from the highest, and the stronger one itself is the last to
        // qualify. A missing fundamental below a strong one is only a stop or a resonance beside it.
        const auto& stronger = *std::ranges::max_element(
            candidates, {}, [](const Candidate& candidate) { return candidate.fundamental.magnitude; });
        const bool is_strong = stronger.fundamental.magnitude >= STRONG_FUNDAMENTAL_SHARE * strongest;
        answer_hz = std::ranges::find_if(candidates, [&](const Candidate& candidate) {
                        return candidate.divisor % stronger.divisor == 0 &&
                               (candidate.fundamental.magnitude > 0.0f || !is_strong);
                    })->fundamental.hz;
    }

    // Partials smeared by vibrato stand out only against valleys further away.
    std::vector<Partial> spread;
    for (const auto& peak : peaks)
        if (peak.magnitude >= SIGNIFICANT_SHARE * strongest &&
            stands_out(magnitudes, peak.bin, std::max(VALLEY_BINS, 2 * spread_bins(peak.bin))))
            spread.push_back(peak);
    const auto shares = energy_shares(magnitudes, spread, partials, answer_hz, hz_per_bin);
    // A struck bar rings with partials that are no harmonics, above the octave of its fundamental, which is its
    // strongest partial; the other notes of a chord lie closer, within its octave or below it.
    const bool is_bar = answer_hz >= MIN_BAR_HZ && shares.fundamental_is_strongest &&
                        shares.off_series_below_octave < MAX_SHARE_OFF_SERIES_BELOW_OCTAVE &&
                        shares.on_series >= MIN_SERIES_SHARE_OF_BAR;
    // The lowest notes of a chord, or of an organ's chord whose stops make one series of it, lie within the octave
    // above the chord's common fundamental, and the other notes are a series of their own: either is stronger than that
    // fundamental, where a note's own fundamental is stronger than what lies off its series within its octave. A lone
    // partial with others that are no harmonics close to it is struck metal, a cowbell, and no bar.
    const bool has_low_notes = shares.off_series_within_octave > shares.fundamental_of_partials &&
                               shares.off_series_within_octave >= MIN_SHARE_OFF_SERIES_OF_CHORD;
    const bool has_other_series =
        shares.other_series > shares.fundamental_of_partials && shares.other_series >= MIN_SHARE_OF_OTHER_SERIES;
    const bool is_lone = shares.in_fundamental >= MIN_SHARE_OF_LONE_PARTIAL;
    const auto* lone = partials.find(answer_hz, 1);
    const bool is_broad = lone != nullptr && narrowness(magnitudes, lone->bin) < MIN_NARROWNESS;
    const auto source =
        shares.in_partials < MIN_PARTIAL_SHARE ? PitchSource::NOISE
        : (shares.on_series < MIN_SERIES_SHARE_OF_ENERGY && !is_bar) || has_low_notes || has_other_series
            ? PitchSource::MANY_SERIES
        : (is_lone && answer_hz < MAX_LONE_PARTIAL_HZ) ||
                (shares.in_fundamental >= MIN_SHARE_OF_DRUM_BODY && answer_hz < MAX_DRUM_BODY_HZ &&
                 shares.in_partials < MAX_PARTIAL_SHARE_OF_DRUM && is_broad)
            ? PitchSource::LONE_LOW_PARTIAL
        : is_lone && !is_bar && shares.off_series_below_octave >= MIN_SHARE_OFF_SERIES_OF_METAL
            ? PitchSource::INHARMONIC
            : PitchSource::SERIES;
    return {source == PitchSource::SERIES ? answer_hz : default_freq, source, answer_hz, shares.in_partials,
            shares.on_series};
}

PitchDetector PitchDetector::at_rate(double sample_rate) const {
    auto settings = *this;
    for (double rate = sample_rate; rate > MAX_RATE_OF_ORDER; rate /= 2.0)
        ++settings.fft_order;
    return settings;
}

namespace {

/// Blocks of this length, whose level within this range of the loudest block makes them part of the sound. Longer
/// blocks would smooth a breakbeat's hits into a level that holds; below 36 Hz a sine's level swings by more than
/// 3 dB between such blocks, and so such a note stays taken for a kick.
constexpr double LEVEL_BLOCK_SECONDS = 0.01;
constexpr float AUDIBLE_BELOW_LOUDEST = 0.01f;
/// A steady sound keeps its level within this ratio (3 dB) over a run of blocks of at least this share of its audible
/// length, and at least this long. A sine of 41 Hz swings by 1.8 dB between blocks of 10 ms, a dense breakbeat by
/// 5.2 dB within a tenth of a second; a kick dies away within a few tenths of a second.
constexpr float MAX_STEADY_LEVEL_RATIO = 1.4125f;
constexpr double MIN_STEADY_SHARE = 0.5, MIN_STEADY_SECONDS = 0.5;

/// Whether the sound holds its level: a tone sustained between its attack and its release, as a sampled note of a sine
/// bass or of an ocarina is. A drum's hit dies away, and a loop's hits come and go.
bool holds_its_level(const juce::Array<float>& left, const juce::Array<float>& right, double sample_rate) {
    const int block = std::max(1, static_cast<int>(LEVEL_BLOCK_SECONDS * sample_rate));
    std::vector<float> levels;
    for (int start = 0; start + block <= left.size(); start += block) {
        double energy = 0.0;
        for (const auto* channel : {&left, &right})
            for (int i = start; i < std::min(start + block, channel->size()); ++i)
                energy += static_cast<double>((*channel)[i]) * (*channel)[i];
        levels.push_back(static_cast<float>(std::sqrt(energy / block)));
    }
    // A sample that is not finite makes no level to compare, and the import has none.
    if (levels.empty() || !std::ranges::all_of(levels, [](float level) { return std::isfinite(level); }))
        return false;
    const float loudest = *std::max_element(levels.begin(), levels.end());
    const auto audible = [&](float level) { return level >= AUDIBLE_BELOW_LOUDEST * loudest; };
    const auto first = std::find_if(levels.begin(), levels.end(), audible) - levels.begin();
    const auto last = std::find_if(levels.rbegin(), levels.rend(), audible).base() - levels.begin();

    // The longest run of blocks within the ratio of each other, by two queues of the run's lowest and highest levels.
    std::deque<std::ptrdiff_t> lowest, highest;
    std::ptrdiff_t run_start = first, longest = 0;
    for (auto i = first; i < last; ++i) {
        while (!lowest.empty() && levels[lowest.back()] >= levels[i])
            lowest.pop_back();
        while (!highest.empty() && levels[highest.back()] <= levels[i])
            highest.pop_back();
        lowest.push_back(i);
        highest.push_back(i);
        while (levels[highest.front()] > MAX_STEADY_LEVEL_RATIO * levels[lowest.front()]) {
            ++run_start;
            if (lowest.front() < run_start)
                lowest.pop_front();
            if (highest.front() < run_start)
                highest.pop_front();
        }
        longest = std::max(longest, i + 1 - run_start);
    }
    return static_cast<double>(longest) * block >= MIN_STEADY_SECONDS * sample_rate &&
           static_cast<double>(longest) >= MIN_STEADY_SHARE * static_cast<double>(last - first);
}

/// A lone low partial that holds its level is a note of a sine bass, or of an organ's lowest flute, and no drum.
PitchEstimate with_steady_notes(PitchEstimate estimate, const juce::Array<float>& left, const juce::Array<float>& right,
                                double sample_rate) {
    if (estimate.source == PitchSource::LONE_LOW_PARTIAL && holds_its_level(left, right, sample_rate)) {
        estimate.source = PitchSource::SERIES;
        estimate.hz = estimate.fundamental_hz;
    }
    return estimate;
}

} // namespace

PitchEstimate PitchDetector::analyse(const juce::Array<float>& mono, double sample_rate) const {
    const auto settings = at_rate(sample_rate);
    return with_steady_notes(settings.analyse_spectrum(settings.sum_spectra(mono), sample_rate), mono, {}, sample_rate);
}

PitchEstimate PitchDetector::analyse(const juce::Array<float>& left, const juce::Array<float>& right,
                                     double sample_rate) const {
    const auto settings = at_rate(sample_rate);
    return with_steady_notes(settings.analyse_spectrum(settings.sum_spectra(left, right), sample_rate), left, right,
                             sample_rate);
}

double PitchDetector::detect(const juce::Array<float>& mono, double sample_rate) const {
    return analyse(mono, sample_rate).hz;
}

double PitchDetector::detect(const juce::Array<float>& left, const juce::Array<float>& right,
                             double sample_rate) const {
    return analyse(left, right, sample_rate).hz;
}

double detect_pitch(const juce::Array<float>& mono, double sample_rate) {
    return PitchDetector().detect(mono, sample_rate);
}

double detect_pitch(const juce::Array<float>& left, const juce::Array<float>& right, double sample_rate) {
    return PitchDetector().detect(left, right, sample_rate);
}

PitchEstimate analyse_pitch(const juce::Array<float>& left, const juce::Array<float>& right, double sample_rate) {
    return right.isEmpty() ? PitchDetector().analyse(left, sample_rate)
                           : PitchDetector().analyse(left, right, sample_rate);
}

juce::String describe(const PitchEstimate& estimate) {
    const auto shares = " (" + juce::String(juce::roundToInt(100.0 * estimate.partial_share)) +
                        " % of its energy in partials, " +
                        juce::String(juce::roundToInt(100.0 * estimate.series_share)) +
                        " % of theirs on the series of " + juce::String(estimate.fundamental_hz, 2) + " Hz)";
    const auto hz = juce::String(estimate.hz, 2) + " Hz";
    switch (estimate.source) {
    case PitchSource::SERIES:
        return "Pitch " + hz + ": one harmonic series" + shares + ".";
    case PitchSource::NO_PARTIALS:
        return "Pitch " + hz + ", the default: nothing between 20 and 5000 Hz.";
    case PitchSource::NOISE:
        return "Pitch " + hz + ", the default: no one pitch, as in noise, drums or speech" + shares + ".";
    case PitchSource::LONE_LOW_PARTIAL:
        return "Pitch " + hz + ", the default: one low partial without harmonics, as in a kick drum" + shares + ".";
    case PitchSource::MANY_SERIES:
        return "Pitch " + hz + ", the default: more than one harmonic series, as in a chord, a mix or a loop" + shares +
               ".";
    case PitchSource::INHARMONIC:
        return "Pitch " + hz + ", the default: one partial among others that are no harmonics, as in a cowbell" +
               shares + ".";
    }
    return {};
}

} // namespace zent
