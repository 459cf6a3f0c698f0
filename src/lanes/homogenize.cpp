#include "lanes/homogenize.h"

#include "core/array_helpers.h"
#include "core/fft.h"
#include "core/log.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zent {
namespace {

using Spectrum = std::span<std::complex<float>>;

constexpr int MIN_FFT_ORDER = 8;
constexpr int MAX_FFT_ORDER = 20;
constexpr juce::int64 PHASE_SEED = 314159265;

/// Straightening snaps to multiples of the pitch's highest sub-octave at or below this.
constexpr double MAX_GRID_HZ = 20.0;
constexpr float STRAIGHTEN_DETAIL_OFFSET = 0.1f;
constexpr float NOISE_SCALE = 0.25f;
constexpr float SKIRT_FLOOR = 0.2f;

// A kernel spans at most so many mean distances between tonal peaks, and at most its share of the spectrum.
constexpr int MAX_KERNEL_PEAK_DISTANCES = 50;
constexpr double NOISE_KERNEL_SHARE = 1001.0 / 32768.0;
constexpr double SKIRT_KERNEL_SHARE = 51.0 / 32768.0;

constexpr double TWO_PI = 2.0 * std::numbers::pi;

int fft_order_for(int num_samples) {
    int order = MIN_FFT_ORDER;
    while (order < MAX_FFT_ORDER && (1 << order) < num_samples)
        ++order;
    return order;
}

void zero_non_finite(std::span<float> values) {
    for (float& value : values)
        value = std::isfinite(value) ? value : 0.0f;
}

/// The window spans the whole source, also when only its start fits into the frame. It is applied in single precision,
/// as to the samples of every transform.
void write_windowed(std::span<double> frame, const juce::Array<float>& samples) {
    const int count = std::min(samples.size(), static_cast<int>(frame.size()));
    const auto window = hann_window(samples.size());
    for (int i = 0; i < count; ++i) {
        const float value = samples[i] * window[i];
        frame[static_cast<size_t>(i)] = std::isfinite(value) ? value : 0.0f;
    }
}

/// A moved peak may come to lie outside the spectrum.
void straighten_peaks(std::span<SpectralPeak> peaks, int num_bins, const HomogenizeSettings& settings) {
    double grid_hz = settings.pitch_hz;
    while (grid_hz > MAX_GRID_HZ)
        grid_hz /= 2.0;

    const double nyquist_hz = settings.sample_rate / 2.0;
    const double pull = settings.straighten;
    const float share = std::clamp((settings.detail + STRAIGHTEN_DETAIL_OFFSET) * settings.straighten, 0.0f, 1.0f);
    for (auto& peak : peaks.first(static_cast<size_t>(static_cast<float>(peaks.size()) * share))) {
        const double hz = peak.bin * nyquist_hz / num_bins;
        const double snapped_hz = std::trunc(hz / grid_hz + 0.5) * grid_hz;
        const double bin = (pull * snapped_hz + (1.0 - pull) * hz) / nyquist_hz * num_bins;
        peak.bin = static_cast<int>(std::clamp(bin, -1.0 * num_bins, 2.0 * num_bins));
    }
}

size_t count_tonal_peaks(std::span<const SpectralPeak> peaks, float detail) {
    double total = 0.0;
    for (const auto& peak : peaks)
        total += peak.magnitude;

    double sum = 0.0;
    for (size_t i = 0; i < peaks.size(); ++i) {
        sum += peaks[i].magnitude;
        if (i >= 1 && sum > detail * total)
            return i;
    }
    return peaks.size();
}

int kernel_width(int num_bins, size_t num_tonal, double share_of_spectrum) {
    return std::min(num_bins / (static_cast<int>(num_tonal) + 1) * MAX_KERNEL_PEAK_DISTANCES,
                    static_cast<int>(num_bins * share_of_spectrum));
}

/// Spreads every peak over a wide symmetric Hann window, of at least two bins.
///
/// Adding the windows one by one would take billions of steps. A Hann window is a constant less a cosine, so two
/// running sums over the peaks under the window give the same in one pass.
bool add_noise_bands(std::span<float> levels, std::span<const SpectralPeak> peaks, size_t num_tonal,
                     const HomogenizeSettings& settings, const std::function<bool()>& should_exit) {
    const auto num_bins = static_cast<int>(levels.size());
    const int width = kernel_width(num_bins, num_tonal, NOISE_KERNEL_SHARE);

    // Indexed by the window's first bin plus `width`, so that windows which begin below bin 0 have a place.
    std::vector<double> entering(static_cast<size_t>(num_bins + width));
    for (size_t i = 0; i < peaks.size(); ++i) {
        const double scale = (i < num_tonal ? 1.0f : settings.detail) * settings.noise * NOISE_SCALE;
        const int index = peaks[i].bin - (width - 1) / 2 + width;
        if (juce::isPositiveAndBelow(index, entering.size()))
            entering[static_cast<size_t>(index)] += scale * scale * peaks[i].magnitude;
    }

    const auto turn = std::polar(1.0, TWO_PI / (width - 1));
    const auto lag = static_cast<size_t>(width);
    double constant_sum = 0.0;
    std::complex<double> cosine_sum;
    for (size_t i = 0; i < entering.size(); ++i) {
        // A window's cosine has gone full circle by its last bin, so it leaves the sum as it entered.
        const double leaving = i >= lag ? entering[i - lag] : 0.0;
        constant_sum += entering[i] - leaving;
        cosine_sum = (cosine_sum - leaving) * turn + entering[i];
        if (i >= lag)
            levels[i - lag] += static_cast<float>(0.5 * (constant_sum - cosine_sum.real()));
        // As often as adding the windows one by one would have done a peak.
        if (i % lag == lag - 1 && should_exit())
            return false;
    }
    return true;
}

/// Widens every tonal peak into a narrow symmetric Hann window with raised ends.
bool add_skirts(std::span<float> levels, std::span<const SpectralPeak> tonal_peaks, float organic,
                const std::function<bool()>& should_exit) {
    const auto num_bins = static_cast<int>(levels.size());
    const int width = kernel_width(num_bins, tonal_peaks.size(), SKIRT_KERNEL_SHARE);

    std::vector<float> kernel(static_cast<size_t>(width), 1.0f);
    if (width > 1)
        for (size_t i = 0; i < kernel.size(); ++i) {
            const double hann = 0.5 - 0.5 * std::cos(TWO_PI * static_cast<double>(i) / (width - 1));
            kernel[i] = std::max(static_cast<float>(hann), SKIRT_FLOOR);
        }

    for (const auto& peak : tonal_peaks) {
        const int start = peak.bin - (width - 1) / 2;
        const int first = std::max(start, 0);
        const int count = std::min(start + width, num_bins) - first;
        if (count > 0)
            juce::FloatVectorOperations::addWithMultiply(levels.data() + first, kernel.data() + (first - start),
                                                         organic * peak.magnitude, count);
        if (should_exit())
            return false;
    }
    return true;
}

float random_phase(juce::Random& random) {
    return static_cast<float>(TWO_PI) * random.nextFloat();
}

void add_partials(Spectrum spectrum, std::span<const SpectralPeak> tonal_peaks, const HomogenizeSettings& settings,
                  juce::Random& random) {
    for (const auto& peak : tonal_peaks) {
        const float phase = settings.keep_phase ? peak.phase : random_phase(random);
        if (juce::isPositiveAndBelow(peak.bin, spectrum.size()))
            spectrum[static_cast<size_t>(peak.bin)] +=
                (1.0f - settings.organic) * peak.magnitude * std::polar(1.0f, phase);
    }
}

} // namespace

bool add_peak_levels(std::span<float> levels, std::span<const SpectralPeak> peaks, size_t num_tonal,
                     const HomogenizeSettings& settings, const std::function<bool()>& should_exit) {
    const bool has_bands = settings.noise > 0.0f, has_skirts = settings.organic > 0.0f;
    return (!has_bands || add_noise_bands(levels, peaks, num_tonal, settings, should_exit)) &&
           (!has_skirts || add_skirts(levels, peaks.first(num_tonal), settings.organic, should_exit));
}

void resynthesize_peaks(std::vector<SpectralPeak> peaks, Spectrum spectrum, const HomogenizeSettings& settings,
                        juce::Random& random, const std::function<bool()>& should_exit) {
    straighten_peaks(peaks, static_cast<int>(spectrum.size()), settings);
    const auto tonal_peaks = std::span(peaks).first(count_tonal_peaks(peaks, settings.detail));
    if (should_exit())
        return;

    std::vector<float> levels(spectrum.size());
    if (!add_peak_levels(levels, peaks, tonal_peaks.size(), settings, should_exit))
        return;

    for (size_t bin = 0; bin < spectrum.size(); ++bin) {
        const float phase = random_phase(random);
        spectrum[bin] = levels[bin] == 0.0f ? 0.0f : levels[bin] * std::polar(1.0f, phase);
    }
    if (settings.organic != 1.0f)
        add_partials(spectrum, tonal_peaks, settings, random);
    spectrum.front() = spectrum.back() = 0.0f;
}

// Equal strengths keep the order of their bins.
std::vector<SpectralPeak> find_peaks_by_strength(std::span<const std::complex<double>> spectrum) {
    std::vector<double> magnitudes(spectrum.size());
    std::ranges::transform(spectrum, magnitudes.begin(), [](const auto& bin) { return std::abs(bin); });

    struct Ranked {
        double strength;
        int bin;
    };
    std::vector<Ranked> ranked;
    for (const int bin : find_peaks(magnitudes))
        if (const double strength = magnitudes[static_cast<size_t>(bin)]; std::isfinite(strength))
            ranked.push_back({strength, bin});
    std::ranges::stable_sort(ranked, std::greater(), &Ranked::strength);

    std::vector<SpectralPeak> peaks;
    peaks.reserve(ranked.size());
    for (const auto& [strength, bin] : ranked) {
        const auto value = spectrum[static_cast<size_t>(bin)];
        peaks.push_back({bin, static_cast<float>(strength), static_cast<float>(std::arg(value))});
    }
    return peaks;
}

void homogenize_peaks(std::vector<SpectralPeak> peaks, Spectrum spectrum, const HomogenizeSettings& settings,
                      const std::function<bool()>& should_exit) {
    juce::Random random(PHASE_SEED);
    resynthesize_peaks(std::move(peaks), spectrum, settings, random, should_exit);
}

juce::Array<float> compute_homogenized_lane(const juce::Array<float>& samples, const HomogenizeSettings& settings,
                                            const std::function<bool()>& should_exit) {
    const int order = fft_order_for(samples.size());
    const int size = 1 << order;

    const auto is_stopped_at = [&](const juce::String& check_point) {
        if (!should_exit())
            return false;
        LogFile::static_write("received should exit @" + check_point);
        return true;
    };
    const auto silence = [size] { return pad_end({}, size); };

    std::vector<SpectralPeak> peaks;
    {
        PreciseRealFft precise(order);
        write_windowed(precise.samples(), samples);
        if (is_stopped_at("zp1"))
            return silence();

        precise.forward();
        if (is_stopped_at("zp2"))
            return silence();
        peaks = find_peaks_by_strength(precise.bins());
    }

    RealFft fft(order);
    homogenize_peaks(std::move(peaks), fft.bins(), settings, should_exit);
    if (is_stopped_at("zp3"))
        return silence();

    fft.inverse();
    LogFile::static_write("finished zp");

    const auto frame = fft.samples();
    zero_non_finite(frame);
    juce::Array<float> result(frame.data(), size);
    normalize_peak(result);
    return result;
}

} // namespace zent
