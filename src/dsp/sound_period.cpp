#include "dsp/sound_period.h"

#include "core/fft.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <optional>
#include <vector>

namespace zent {
namespace {

/// The search reaches this far either side of the stated pitch, in octaves: past the nearest semitone of any tuning.
constexpr double SEARCH_OCTAVES = 0.05;
/// No note lies below this; the search would take long there.
constexpr double LOWEST_NOTE_HZ = 20.0;
/// The first search compares this many periods from the middle of the sound, or as many as this time holds, but at
/// least a few.
constexpr double FIRST_STRETCH_PERIODS = 32.0;
constexpr double FIRST_STRETCH_SECONDS = 0.25;
constexpr double FEWEST_FIRST_STRETCH_PERIODS = 4.0;
/// At most this much of the middle of a long sound is measured.
constexpr double MOST_MEASURED_SECONDS = 10.0;
/// A lag of many periods tells the period more finely than one of a single period. The lag is doubled while the sound
/// at that distance is still this much like itself, which a note that slowly drifts in pitch is not.
constexpr double FAR_SIMILARITY = 0.5;
constexpr int FAR_REACH_SAMPLES = 2;

/// The fundamental's phase is followed in frames of this many periods, half a frame apart: a Hann window as long leaves
/// the other harmonics out of it.
constexpr double FUNDAMENTAL_FRAME_PERIODS = 8.0;
/// Where the fundamental holds this share of the power, its period is the sound's. Where a note is little more than its
/// fundamental, as at the top keys, it is the one partial that every lane and channel shares; the others may wander
/// about their harmonics and draw a measure of all of them by a cent or two.
constexpr double PLAIN_FUNDAMENTAL_SHARE = 0.02;

/// The spectrum is taken over frames of at least this many periods, which part its harmonics plainly.
constexpr double SPECTRUM_PERIODS = 24.0;
constexpr double FEWEST_SPECTRUM_PERIODS = 12.0;
constexpr int MOST_SPECTRUM_FRAMES = 16;
/// Power this near a harmonic, in periods of the harmonics' spacing past the window's own spread, belongs to it: it
/// allows for a little vibrato and for the stretched partials of a string.
constexpr double HARMONIC_SPREAD = 0.1;
/// The share of the power that may lie off the harmonics. Sampled single notes, with their breath, bow or hammer, hold
/// up to 2 % there; chords hold 10 % and more, noise some two thirds.
constexpr double MOST_OFF_HARMONIC_SHARE = 0.05;

/// The sums of the samples' squares up to each position, for the energies of any stretch.
std::vector<double> running_energy(std::span<const float> x) {
    std::vector<double> sums(x.size() + 1, 0.0);
    for (size_t n = 0; n < x.size(); ++n)
        sums[n + 1] = sums[n] + static_cast<double>(x[n]) * x[n];
    return sums;
}

/// How alike the samples from `from` up to `to` are to those `lag` later, from -1 to 1.
double similarity_at(std::span<const float> x, const std::vector<double>& energy, int lag, size_t from, size_t to) {
    to = std::min(to, x.size() - static_cast<size_t>(lag));
    if (lag <= 0 || to <= from)
        return 0.0;
    double product = 0.0;
    for (size_t n = from; n < to; ++n)
        product += static_cast<double>(x[n]) * x[n + static_cast<size_t>(lag)];
    const double both = (energy[to] - energy[from]) * (energy[to + static_cast<size_t>(lag)] - energy[from + lag]);
    return both > 0.0 ? product / std::sqrt(both) : 0.0;
}

/// How alike the samples are to themselves a fractional lag later, from -1 to 1.
double similarity_at(std::span<const float> x, double lag) {
    if (lag < 1.0 || lag + 2.0 > static_cast<double>(x.size()))
        return 0.0;
    const auto whole = static_cast<size_t>(lag);
    const double fraction = lag - static_cast<double>(whole);
    double product = 0.0, energy_now = 0.0, energy_later = 0.0;
    for (size_t n = 0; n + whole + 1 < x.size(); ++n) {
        const double now = x[n];
        const double later = x[n + whole] + fraction * (x[n + whole + 1] - x[n + whole]);
        product += now * later;
        energy_now += now * now;
        energy_later += later * later;
    }
    const double energy = std::sqrt(energy_now * energy_later);
    return energy > 0.0 ? product / energy : 0.0;
}

struct Peak {
    double lag = 0.0;
    double similarity = -2.0;
    bool inside = false;
};

/// The most similar of the lags from `low` up to `high`, placed between its neighbours by a parabola. It lies inside
/// the range when it is not at either end.
Peak best_lag(std::span<const float> x, const std::vector<double>& energy, int low, int high, size_t from, size_t to) {
    std::vector<double> found;
    for (int lag = low; lag <= high; ++lag)
        found.push_back(similarity_at(x, energy, lag, from, to));
    const auto best = static_cast<int>(std::ranges::max_element(found) - found.begin());
    Peak peak{static_cast<double>(low + best), found[static_cast<size_t>(best)], best > 0 && best + 1 < ssize(found)};
    if (peak.inside) {
        const double before = found[static_cast<size_t>(best - 1)], after = found[static_cast<size_t>(best + 1)];
        const double curve = before - 2.0 * peak.similarity + after;
        if (curve < 0.0)
            peak.lag += std::clamp(0.5 * (before - after) / curve, -0.5, 0.5);
    }
    return peak;
}

/// The share of the power that lies off the harmonics of the period, in frames spread over the sound.
double off_harmonic_share(std::span<const float> x, double period) {
    const double periods = std::min(SPECTRUM_PERIODS * period, static_cast<double>(x.size()));
    if (periods < FEWEST_SPECTRUM_PERIODS * period)
        return 1.0;
    const int window = static_cast<int>(periods);
    const int order = juce::jmax(1, static_cast<int>(std::ceil(std::log2(window))));
    const int size = 1 << order;
    RealFft fft(order);
    const auto frame = fft.samples();
    std::vector<double> power(static_cast<size_t>(size / 2), 0.0);
    const int room = static_cast<int>(x.size()) - window;
    const int frames = std::clamp(room / (window / 2) + 1, 1, MOST_SPECTRUM_FRAMES);
    for (int f = 0; f < frames; ++f) {
        const int start = frames > 1 ? static_cast<int>(static_cast<long long>(room) * f / (frames - 1)) : 0;
        std::ranges::fill(frame, 0.0f);
        for (int n = 0; n < window; ++n)
            frame[static_cast<size_t>(n)] =
                x[static_cast<size_t>(start + n)] *
                static_cast<float>(0.5 - 0.5 * std::cos(juce::MathConstants<double>::twoPi * (n + 0.5) / window));
        fft.forward();
        const auto bins = fft.bins();
        for (size_t k = 0; k < power.size(); ++k)
            power[k] += static_cast<double>(std::norm(bins[k]));
    }
    // A Hann window spreads each partial over two of its own bins either side.
    const double near = 2.0 * period / window + HARMONIC_SPREAD;
    double total = 0.0, off = 0.0;
    for (size_t k = 1; k < power.size(); ++k) {
        const double harmonic = static_cast<double>(k) * period / size;
        const double nearest = std::round(harmonic);
        total += power[k];
        if (nearest < 1.0 || std::abs(harmonic - nearest) > near)
            off += power[k];
    }
    return total > 0.0 ? off / total : 1.0;
}

/// The period of the fundamental, from the slope of its phase over the sound, near `period`; none where it is too weak.
std::optional<double> fundamental_period(std::span<const float> x, double period) {
    const auto frame = static_cast<int>(FUNDAMENTAL_FRAME_PERIODS * period);
    if (frame < 16 || static_cast<int>(x.size()) < 4 * frame)
        return std::nullopt;
    const double radians_per_sample = juce::MathConstants<double>::twoPi / period;
    std::vector<double> window(static_cast<size_t>(frame));
    double window_sum = 0.0;
    for (int n = 0; n < frame; ++n)
        window_sum += window[static_cast<size_t>(n)] =
            0.5 - 0.5 * std::cos(juce::MathConstants<double>::twoPi * (n + 0.5) / frame);

    struct Point {
        double time, phase, weight;
    };
    std::vector<Point> points;
    double fundamental_power = 0.0, power = 0.0, strongest = 0.0;
    for (int start = 0; start + frame <= static_cast<int>(x.size()); start += frame / 2) {
        std::complex<double> sum;
        double energy = 0.0;
        for (int n = 0; n < frame; ++n) {
            const double value = window[static_cast<size_t>(n)] * x[static_cast<size_t>(start + n)];
            sum += value * std::polar(1.0, -radians_per_sample * (start + n));
            energy += value * x[static_cast<size_t>(start + n)];
        }
        // A partial of amplitude a sums to a / 2 times the window's sum, and holds a^2 / 2 of the power.
        const double partial = 2.0 * std::norm(sum) / (window_sum * window_sum);
        fundamental_power += partial;
        power += energy / window_sum;
        strongest = std::max(strongest, partial);
        points.push_back({start + 0.5 * frame, std::arg(sum), partial});
    }
    if (power <= 0.0 || fundamental_power < PLAIN_FUNDAMENTAL_SHARE * power)
        return std::nullopt;

    // Each frame's phase lies within a small step of the last heard one's: the turn per frame is nearly taken out.
    double last = 0.0;
    bool heard = false;
    for (auto& point : points) {
        if (point.weight < 1e-6 * strongest) {
            point.weight = 0.0;
            continue;
        }
        if (heard)
            point.phase = last + std::remainder(point.phase - last, juce::MathConstants<double>::twoPi);
        last = point.phase;
        heard = true;
    }
    double weights = 0.0, mean_time = 0.0, mean_phase = 0.0;
    for (const auto& point : points) {
        weights += point.weight;
        mean_time += point.weight * point.time;
        mean_phase += point.weight * point.phase;
    }
    mean_time /= weights;
    mean_phase /= weights;
    double spread = 0.0, covariance = 0.0;
    for (const auto& point : points) {
        spread += point.weight * (point.time - mean_time) * (point.time - mean_time);
        covariance += point.weight * (point.time - mean_time) * (point.phase - mean_phase);
    }
    if (spread <= 0.0)
        return std::nullopt;
    return juce::MathConstants<double>::twoPi / (radians_per_sample + covariance / spread);
}

} // namespace

SoundPeriod measure_period(std::span<const float> samples, double sample_rate, double pitch_hz) {
    const double stated = sample_rate / pitch_hz;
    SoundPeriod result{stated, 0.0, false};
    const auto most = static_cast<size_t>(MOST_MEASURED_SECONDS * sample_rate);
    const auto x = samples.size() > most ? samples.subspan((samples.size() - most) / 2, most) : samples;
    const int low = static_cast<int>(std::floor(stated * std::exp2(-SEARCH_OCTAVES))) - 1;
    const int high = static_cast<int>(std::ceil(stated * std::exp2(SEARCH_OCTAVES))) + 1;
    if (!std::isfinite(stated) || pitch_hz < LOWEST_NOTE_HZ || low < 1 || static_cast<double>(x.size()) < 2.0 * high)
        return result;
    const auto energy = running_energy(x);

    const double stretch_periods =
        std::max(FEWEST_FIRST_STRETCH_PERIODS, std::min(FIRST_STRETCH_PERIODS, FIRST_STRETCH_SECONDS * pitch_hz));
    const auto stretch = std::min(x.size() - static_cast<size_t>(high), static_cast<size_t>(stretch_periods * high));
    const size_t from = (x.size() - static_cast<size_t>(high) - stretch) / 2;
    const Peak first = best_lag(x, energy, low, high, from, from + stretch);
    if (!first.inside)
        return result;

    double period = first.lag;
    for (int periods = 2; periods * period <= 0.5 * static_cast<double>(x.size()); periods *= 2) {
        const auto centre = static_cast<int>(std::lround(periods * period));
        const Peak far = best_lag(x, energy, centre - FAR_REACH_SAMPLES, centre + FAR_REACH_SAMPLES, 0, x.size());
        if (!far.inside || far.similarity < FAR_SIMILARITY)
            break;
        period = far.lag / periods;
    }

    if (const auto fundamental = fundamental_period(x, period);
        fundamental && *fundamental > low && *fundamental < high)
        period = *fundamental;
    result.similarity = similarity_at(x, period);
    if (result.similarity < FAR_SIMILARITY)
        return result;
    result.samples = period;
    result.is_one_note = off_harmonic_share(x, period) <= MOST_OFF_HARMONIC_SHARE;
    return result;
}

} // namespace zent
