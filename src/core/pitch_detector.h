#pragma once

#include <juce_core/juce_core.h>

namespace zent {

/// What a sound's spectrum was taken for, and so where its pitch comes from.
enum class PitchSource {
    SERIES,           ///< One harmonic series, whose fundamental is the pitch.
    NO_PARTIALS,      ///< Silence, or nothing between 20 and 5000 Hz.
    NOISE,            ///< Too little of the sound lies in partials: noise, drums or speech.
    MANY_SERIES,      ///< Too much of what lies in partials is off the one series: a chord, a mix or a loop.
    LONE_LOW_PARTIAL, ///< One low partial with hardly a harmonic: a kick drum, a low tom, the rumble under a loop.
    INHARMONIC,       ///< One partial without harmonics among others close to it that are none: a cowbell.
};

struct PitchEstimate {
    double hz = 0.0; ///< The pitch: the fundamental of one series, else the default.
    PitchSource source = PitchSource::SERIES;
    double fundamental_hz = 0.0; ///< Of the strongest series, whether the sound was taken for it or not.
    /// The share of the sound's energy between 20 and 5000 Hz that lies in partials, and the share of that which lies
    /// on the fundamental's series.
    double partial_share = 0.0, series_share = 0.0;
};

/// A line for the log: the pitch, and what the sound was taken for.
juce::String describe(const PitchEstimate& estimate);

/// Estimates the pitch of a sound: its strongest spectral peaks between 20 and 5000 Hz vote by pitch class, and the
/// lowest peak of the winning class is taken for a harmonic of the answer, the lowest weaker peak below it whose
/// harmonic series the spectrum fills (or the missing fundamental of a plain series), or else itself. A sound whose
/// partials hold too little of its energy, whose partials lie off that series, or that is one low partial alone has
/// no one pitch and is given the default. The answer lies between bins, in Hz and not rounded to a semitone. Any thread
/// but the audio thread.
struct PitchDetector {
    /// The magnitude spectra of Hann-windowed frames from all over the sound, added up: 2^(fft_order - 1) + 1 bins.
    juce::Array<float> sum_spectra(const juce::Array<float>& mono) const;
    juce::Array<float> sum_spectra(const juce::Array<float>& left, const juce::Array<float>& right) const;

    /// The pitch of one frame of 2^fft_order samples, in an array with room for its transform.
    double estimate(juce::Array<float> frame, double sample_rate) const;
    PitchEstimate analyse_frame(juce::Array<float> frame, double sample_rate) const;
    /// The pitch of a magnitude spectrum from 0 Hz to half the rate, such as a result of `sum_spectra`.
    double estimate_from_spectrum(const juce::Array<float>& magnitudes, double sample_rate) const;
    PitchEstimate analyse_spectrum(const juce::Array<float>& magnitudes, double sample_rate) const;

    /// These settings with frames as long in time as at 48 kHz: at a higher rate, of a higher order.
    PitchDetector at_rate(double sample_rate) const;

    /// `estimate_from_spectrum` of `sum_spectra` with the settings `at_rate`.
    double detect(const juce::Array<float>& mono, double sample_rate) const;
    double detect(const juce::Array<float>& left, const juce::Array<float>& right, double sample_rate) const;
    PitchEstimate analyse(const juce::Array<float>& mono, double sample_rate) const;
    PitchEstimate analyse(const juce::Array<float>& left, const juce::Array<float>& right, double sample_rate) const;

    int max_frames = 100;
    int fft_order = 13;
    float peak_ratio = 0.8f; ///< A peak votes when it exceeds this share of the strongest.
    float max_peaks = 20.0f;
    double default_freq = 261.63; ///< The answer when nothing is found, in Hz.
    double ref_freq = 440.0;      ///< MIDI note 69, in Hz.
};

/// `PitchDetector::detect` with the default settings.
double detect_pitch(const juce::Array<float>& mono, double sample_rate);
double detect_pitch(const juce::Array<float>& left, const juce::Array<float>& right, double sample_rate);
/// `PitchDetector::analyse` with the default settings: of one channel where `right` is empty.
PitchEstimate analyse_pitch(const juce::Array<float>& left, const juce::Array<float>& right, double sample_rate);

} // namespace zent
