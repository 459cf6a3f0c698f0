#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// The features of a magnitude spectrum from which a timbre's colour is made. Bin j of n stands for the frequency
// j * (sample_rate / 2) / n. Any thread but the audio thread.

namespace zent {

inline constexpr int NUM_MEL_BANDS = 20;

/// Mel profiles of typical timbres, and the hue (0..1) of each.
struct HueList {
    /// Little-endian: two 32-bit counts, of prototypes and of bands, then the bands and the hue of each as floats.
    /// For the embedded table only: the counts are trusted.
    void read(juce::InputStream& stream);

    juce::Array<juce::Array<float>> prototypes;
    juce::Array<float> hues;
};

/// Empty at first. The timbre colour fills it once, before anything reads it.
inline const std::shared_ptr<HueList> shared_hue_list = std::make_shared<HueList>();

float hz_to_mel(float hz);

/// The largest magnitude in each of `NUM_MEL_BANDS` bands up to 22050 Hz, scaled to peak 1.
juce::Array<float> mel_profile(const juce::Array<float>& spectrum, float sample_rate);

/// The spectral centroid on a logarithmic scale of 0..1.
float spectral_brightness(const juce::Array<float>& spectrum, double sample_rate);

/// The mean of the weakest 97 % of the bins over that of the rest: near 0 for a tone, near 1 for flat noise.
float tonal_ratio(const juce::Array<float>& spectrum);

/// Rises smoothly from 0 at a = 0 to 1 at a = b, and stays there.
float raised_cosine(float a, float b);

/// The hues of the two nearest prototypes, mixed on the colour circle in favour of the nearer one; 0..1.
float prototype_hue(const juce::Array<float>& spectrum, double sample_rate, const HueList& list = *shared_hue_list);

} // namespace zent
