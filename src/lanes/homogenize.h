#pragma once

#include <juce_core/juce_core.h>

#include <complex>
#include <functional>
#include <span>
#include <vector>

namespace zent {

/// What steers the homogenizing. The timbre values are finite, the two frequencies usable.
struct HomogenizeSettings {
    float straighten = 0.0f;
    float detail = 1.0f;
    float noise = 0.0f;
    float organic = 0.0f;
    bool keep_phase = true; ///< Partials keep the phase that they have in the source, or else get a random one.
    double pitch_hz = 220.0;
    double sample_rate = 44100.0;

    bool operator==(const HomogenizeSettings&) const = default;
};

struct SpectralPeak {
    int bin;
    float magnitude;
    float phase;
};

/// Turns a sound into a steady texture of the same spectrum: one transform of the whole, reduced to its peaks and
/// rebuilt from them. The result has the transform's length, a power of two up to 2^20, and a peak of 1. It is the
/// same for the same input, and all zeros when `should_exit` ended the work.
juce::Array<float> compute_homogenized_lane(const juce::Array<float>& samples, const HomogenizeSettings& settings,
                                            const std::function<bool()>& should_exit);

/// The peaks of the precise transform of a whole windowed sound, strongest first, with their magnitudes and phases.
/// Which bins are peaks and how they rank is read from a transform in double precision, since in single precision it
/// hangs on rounding wherever two bins lie within rounding of each other: between two such transforms, 2 % of the peaks
/// of 2^20 bins of noise swapped places with a neighbour, and with them their random phases.
std::vector<SpectralPeak> find_peaks_by_strength(std::span<const std::complex<double>> spectrum);

/// Replaces the spectrum, from 0 Hz to half the rate, by the homogenized one made of the peaks (strongest first), with
/// the same random phases every time. It is left unfinished when `should_exit` ended the work.
void homogenize_peaks(std::vector<SpectralPeak> peaks, std::span<std::complex<float>> spectrum,
                      const HomogenizeSettings& settings, const std::function<bool()>& should_exit);

/// Adds the noise band of every peak, and the skirt of each of the first `num_tonal`, to the level of every bin. The
/// peaks are given strongest first. Polls `should_exit` after every skirt, and after every band's width of the one pass
/// that adds the bands; false when it ended the work.
bool add_peak_levels(std::span<float> levels, std::span<const SpectralPeak> peaks, size_t num_tonal,
                     const HomogenizeSettings& settings, const std::function<bool()>& should_exit);

/// Replaces the spectrum by one made of the peaks, which are given strongest first. It is left unfinished when
/// `should_exit` ended the work.
void resynthesize_peaks(std::vector<SpectralPeak> peaks, std::span<std::complex<float>> spectrum,
                        const HomogenizeSettings& settings, juce::Random& random,
                        const std::function<bool()>& should_exit);

} // namespace zent
