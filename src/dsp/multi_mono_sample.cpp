#include "dsp/multi_mono_sample.h"

#include "dsp/frequency.h"
#include "dsp/sound_period.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace zent {
namespace {

constexpr float HALF_BAND_TRANSITION_WIDTH = 0.18f;
constexpr float HALF_BAND_ATTENUATION_DB = -25.0f;
/// Below the loudest sample by this much, a sample is taken for silence at either end of a looping read.
constexpr float SILENCE_DB = -40.0f;
constexpr double SHORTEST_SILENCE_SECONDS = 0.002;
/// The most that a looping read passes over at either end. A decomposed sound starts and ends with about one and a half
/// analysis frames of fade and silence, some 35 ms; a longer quiet stretch, such as a decay, belongs to the sound.
constexpr double LONGEST_SILENCE_SECONDS = 0.05;

/// How long a looping read takes to fade from the end of the sound into its start.
constexpr double CROSSFADE_SECONDS = 0.02;
/// A short sound keeps most of itself for the round.
constexpr double MOST_CROSSFADE_SHARE = 0.25;

int guard_length(bool cubic) {
    return cubic ? 3 : 1;
}

std::vector<float> padded_and_guarded(std::span<const float> samples, bool cubic) {
    const auto length = std::max(samples.size(), size_t{MonoSample::MIN_LENGTH});
    std::vector<float> stored(length + static_cast<size_t>(guard_length(cubic)));
    std::ranges::transform(samples, stored.begin(), [](float x) { return std::isfinite(x) ? x : 0.0f; });
    std::ranges::fill(std::span(stored).subspan(length), stored[length - 1]);
    return stored;
}

/// The filter's outputs at the odd positions; the others are never computed.
std::vector<float> decimate(std::span<const float> samples, std::span<const float> taps) {
    std::vector<float> kept(samples.size() / 2);
    for (size_t i = 0; i < kept.size(); ++i) {
        const size_t newest = 2 * i + 1;
        const size_t reach = std::min(taps.size(), newest + 1);
        float sum = 0.0f;
        for (size_t tap = 0; tap < reach; ++tap)
            sum += taps[tap] * samples[newest - tap];
        kept[i] = sum;
    }
    return kept;
}

/// The positions that play the samples from the first to the last one above silence. Silence at an end counts only
/// when it lasts, so that a quiet sample or two where the sound crosses zero stay in the loop, and only up to a bound,
/// so that a quiet start or end of the sound itself stays in it too.
MonoSample::Span heard_positions(std::span<const float> samples, bool cubic, double sample_rate) {
    const int length = static_cast<int>(samples.size());
    float peak = 0.0f;
    for (const float x : samples)
        if (std::isfinite(x))
            peak = std::max(peak, std::abs(x));
    const float silence = peak * juce::Decibels::decibelsToGain(SILENCE_DB);
    const auto is_heard = [&](float x) { return std::isfinite(x) && std::abs(x) > silence; };

    const int first = static_cast<int>(std::ranges::find_if(samples, is_heard) - samples.begin());
    const int after_last =
        length - static_cast<int>(std::ranges::find_if(samples.rbegin(), samples.rend(), is_heard) - samples.rbegin());
    const int shortest_silence = std::max(1, static_cast<int>(SHORTEST_SILENCE_SECONDS * sample_rate));
    const int longest_silence = static_cast<int>(LONGEST_SILENCE_SECONDS * sample_rate);
    const int first_heard = first < shortest_silence || first == length ? 0 : std::min(first, longest_silence);
    const int end_heard = length - after_last < shortest_silence || first == length
                              ? length
                              : std::max(after_last, length - longest_silence);

    // A cubic read at a position plays the sample after it; the samples on either side are only its context.
    const int start = cubic ? std::max(first_heard - 1, 0) : first_heard;
    const int end = cubic ? std::min(end_heard - 1, length - 2) : end_heard;
    return {start, std::max(1, end - start)};
}

/// A stretch of positions at least this many periods long tells the phase of a sound's partials.
constexpr double PHASE_PERIODS = 4.0;
constexpr int MOST_PARTIALS = 8;
constexpr int EXACT_ANGLE_EVERY = 256;
/// A partial that holds this share of a stretch's power is plain enough to turn at. The fundamental is preferred
/// down to a far smaller share: at the top notes it is the most of what is heard, from every lane.
constexpr double PLAIN_PARTIAL_SHARE = 0.25;
constexpr double PLAIN_FUNDAMENTAL_SHARE = 0.02;

/// The last position whose sample, or the first one, is a peak or a trough of the fundamental of the samples next to
/// it, or else of their strongest partial, if that is plain. The positions lie `offset` before their samples.
std::optional<double> turn_at(std::span<const float> samples, int first, int last, double period, int offset,
                              bool is_end) {
    if (!std::isfinite(period))
        return std::nullopt;
    const int window = static_cast<int>(std::min(PHASE_PERIODS * period, 0.25 * (last - first + 1)));
    if (window < 8)
        return std::nullopt;
    const int from = is_end ? last - window + 1 : first;
    double power = 0.0;
    for (int n = from; n < from + window; ++n)
        power += static_cast<double>(samples[static_cast<size_t>(n)]) * samples[static_cast<size_t>(n)];
    if (power <= 0.0)
        return std::nullopt;

    struct Partial {
        double period = 0.0;
        /// Of the stretch's power.
        double share = 0.0;
        /// The partial goes as cos(2 pi (n / period - phase)).
        double phase = 0.0;
    };
    Partial fundamental, strongest;
    for (int number = 1; number <= MOST_PARTIALS && period / number >= 2.0; ++number) {
        const double radians_per_sample = juce::MathConstants<double>::twoPi * number / period;
        // The sine and cosine go round by one turn of the step per sample, taken afresh every block from the angle
        // itself so that rounding cannot build up: the window of a long period holds a quarter of the sound.
        const double step_cos = std::cos(radians_per_sample), step_sin = std::sin(radians_per_sample);
        double in_phase = 0.0, in_quadrature = 0.0, cosine = 0.0, sine = 0.0;
        for (int n = from; n < from + window; ++n) {
            if ((n - from) % EXACT_ANGLE_EVERY == 0) {
                cosine = std::cos(radians_per_sample * n);
                sine = std::sin(radians_per_sample * n);
            }
            in_phase += samples[static_cast<size_t>(n)] * cosine;
            in_quadrature += samples[static_cast<size_t>(n)] * sine;
            const double next_cosine = cosine * step_cos - sine * step_sin;
            sine = sine * step_cos + cosine * step_sin;
            cosine = next_cosine;
        }
        // The power of the fitted sine against that of the stretch.
        const Partial partial{period / number,
                              2.0 * (in_phase * in_phase + in_quadrature * in_quadrature) / (window * power),
                              std::atan2(in_quadrature, in_phase) / juce::MathConstants<double>::twoPi};
        if (number == 1)
            fundamental = partial;
        if (partial.share > strongest.share)
            strongest = partial;
    }
    const bool is_fundamental_plain = fundamental.share >= PLAIN_FUNDAMENTAL_SHARE;
    if (!is_fundamental_plain && strongest.share < PLAIN_PARTIAL_SHARE)
        return std::nullopt;
    const Partial& chosen = is_fundamental_plain ? fundamental : strongest;
    // Peaks and troughs lie half a period apart.
    const double half_periods = 2.0 * (static_cast<double>(is_end ? last : first) / chosen.period - chosen.phase);
    const double turn =
        chosen.period * (chosen.phase + 0.5 * (is_end ? std::floor(half_periods) : std::ceil(half_periods)));
    return turn - offset;
}

/// The round starts a crossfade after the first sample that can be heard, so that the positions it fades into are
/// heard too, and ends at the last whole period before the last one.
MonoSample::Loop loop_within(std::span<const float> samples, bool cubic, MonoSample::Span heard, double period,
                             double level_rate) {
    const double first = heard.start, last = heard.start + heard.length - 1;
    const int offset = cubic ? 1 : 0;
    const int first_sample = heard.start + offset;
    const int last_sample = std::min(heard.start + heard.length - 1 + offset, static_cast<int>(samples.size()) - 1);
    const double turn_start = turn_at(samples, first_sample, last_sample, period, offset, false).value_or(first);
    const double turn_end = turn_at(samples, first_sample, last_sample, period, offset, true).value_or(last);
    const bool turns_inside = turn_start >= first && turn_end <= last && turn_end - turn_start >= 2.0;

    const double crossfade = std::min(CROSSFADE_SECONDS * level_rate, MOST_CROSSFADE_SHARE * heard.length);
    const auto loop = [&](double start, double length, double fade) -> MonoSample::Loop {
        return {start, length, fade, turns_inside ? turn_start : first, turns_inside ? turn_end : last};
    };
    if (crossfade < 1.0)
        return loop(first, heard.length, 0.0);
    const double length = heard.length - crossfade;
    const double periods = std::isfinite(period) && period >= 1.0 ? std::floor(length / period) : 0.0;
    return loop(first + crossfade, periods >= 1.0 ? periods * period : length, crossfade);
}

} // namespace

MonoSample::MonoSample(std::span<const float> samples, double recording_rate, double pitch_hz, double level_rate,
                       bool read_cubic)
    : MonoSample(samples, recording_rate, pitch_hz, level_rate, read_cubic, pitch_hz) {}

MonoSample::MonoSample(std::span<const float> samples, double recording_rate, double pitch_hz, double level_rate,
                       bool read_cubic, double own_pitch_hz)
    : MonoSample(samples, recording_rate, pitch_hz, level_rate, read_cubic, own_pitch_hz,
                 heard_positions(samples, read_cubic, level_rate)) {}

MonoSample::MonoSample(std::span<const float> samples, double recording_rate, double pitch_hz, double level_rate,
                       bool read_cubic, double own_pitch_hz, Span heard)
    : MonoSample(samples, recording_rate, pitch_hz, level_rate, read_cubic, heard,
                 loop_within(samples, read_cubic, heard, recording_rate / own_pitch_hz, level_rate)) {}

MonoSample::MonoSample(std::span<const float> samples, double recording_rate, double pitch_hz, double level_rate,
                       bool read_cubic, Span heard, Loop loop)
    : storage(padded_and_guarded(samples, read_cubic)), speed_rate(recording_rate), sample_rate(level_rate),
      pitch(pitch_hz), read_limit(stored_length() - 2 * guard_length(read_cubic)), cubic(read_cubic),
      wrap_start(heard.start), wrap_length(heard.length), turn_start(loop.turn_start), turn_end(loop.turn_end),
      loop_start(loop.start), loop_length(loop.length), crossfade_length(loop.crossfade_length) {}

MultiMonoSample::MultiMonoSample(std::span<const float> samples, double sample_rate, double reference_pitch,
                                 int level_count)
    : duration(static_cast<double>(samples.size()) / usable_sample_rate(sample_rate)),
      pitch(usable_pitch(reference_pitch)) {
    build_levels(samples, usable_sample_rate(sample_rate), level_count);
}

void MultiMonoSample::build_levels(std::span<const float> samples, double sample_rate, int level_count) {
    const auto low_pass = juce::dsp::FilterDesign<float>::designFIRLowpassHalfBandEquirippleMethod(
        HALF_BAND_TRANSITION_WIDTH, HALF_BAND_ATTENUATION_DB);
    const std::span<const float> taps(low_pass->coefficients.begin(), low_pass->coefficients.end());

    std::vector<float> finite(samples.begin(), samples.end());
    std::ranges::replace_if(
        finite, [](float x) { return !std::isfinite(x); }, 0.0f);
    const SoundPeriod period = measure_period(finite, sample_rate, pitch);
    own_pitch_hz = sample_rate / period.samples;
    periodic = period.is_one_note;

    levels = {std::make_shared<const MonoSample>(finite, sample_rate, pitch, sample_rate, true, own_pitch_hz)};
    size_t length = samples.size();
    for (int k = 1; k < level_count; ++k) {
        const auto halved = decimate({levels.back()->data(), length}, taps);
        levels.push_back(std::make_shared<const MonoSample>(halved, sample_rate, std::ldexp(pitch, k),
                                                            std::ldexp(sample_rate, -k), false,
                                                            std::ldexp(own_pitch_hz, k)));
        length = halved.size();
    }
}

int MultiMonoSample::level_for(double frequency_hz) const {
    int index = 0;
    while (index + 1 < num_levels() && frequency_hz > level(index)->pitch * MARGIN)
        ++index;
    return index;
}

} // namespace zent
