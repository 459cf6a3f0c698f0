/*
 * Reduces a magnitude spectrum to a few numbers: a brightness, a ratio of weak to strong bins, and
 * a hue. The hue comes from a peak-normalised mel profile, which is compared with the prototypes
 * that `HueList::read` has loaded. Bins are taken as evenly spaced from 0 Hz up to just below half
 * the sample rate.
 */
#include "core/spectrum.h"

#include "core/array_helpers.h"

#include <algorithm>
#include <cmath>

namespace zent {
namespace {

constexpr float PI = juce::MathConstants<float>::pi;
constexpr float TWO_PI = juce::MathConstants<float>::twoPi;

// Fixed, not tied to the sample rate, so that a band covers the same frequencies at every rate.
constexpr float PROFILE_TOP_HZ = 22050.0f;

/// The centroid's logarithm, as a share of the Nyquist frequency's, at brightness 0 and from there to brightness 1.
constexpr float DARKEST_LOG_SHARE = 0.4f;
constexpr float BRIGHTNESS_LOG_SPAN = 0.5f;

constexpr float WEAK_BIN_SHARE = 0.97f;

// Four bins at 48 kHz lie at 0, 6000, 12000 and 18000 Hz.
float bin_hz(int bin, int num_bins, float sample_rate) {
    return static_cast<float>(bin) * (sample_rate * 0.5f) / static_cast<float>(num_bins);
}

} // namespace

// The stream holds both counts, then for each prototype its bands followed by its hue.
void HueList::read(juce::InputStream& stream) {
    const int count = stream.readInt();
    const int num_bands = stream.readInt();
    prototypes.resize(count);
    hues.resize(count);
    for (int i = 0; i < count; ++i) {
        auto& profile = prototypes.getReference(i);
        profile.resize(num_bands);
        for (float& band : profile)
            band = stream.readFloat();
        hues.set(i, stream.readFloat());
    }
}

float hz_to_mel(float hz) {
    return 2595.0f * std::log10(1.0f + hz / 700.0f);
}

juce::Array<float> mel_profile(const juce::Array<float>& spectrum, float sample_rate) {
    juce::Array<float> profile;
    profile.resize(NUM_MEL_BANDS);

    const float top_mel = hz_to_mel(PROFILE_TOP_HZ);
    for (int bin = 0; bin < spectrum.size(); ++bin) {
        const float hz = bin_hz(bin, spectrum.size(), sample_rate);
        // Negated so that a NaN frequency ends the loop too, before it is cast to an index.
        if (!(hz >= 0.0f && hz <= PROFILE_TOP_HZ))
            break;
        // Exactly 22050 Hz would give an index one past the last band.
        const int band = std::min(static_cast<int>(hz_to_mel(hz) * NUM_MEL_BANDS / top_mel), NUM_MEL_BANDS - 1);
        profile.set(band, std::max(profile[band], spectrum[bin]));
    }
    normalize_peak(profile);
    return profile;
}

// At 48 kHz a centroid of 1000 Hz has a log share of 6.91 / 10.09 = 0.685, hence a brightness of
// 0.57.
float spectral_brightness(const juce::Array<float>& spectrum, double sample_rate) {
    constexpr float EPSILON = 1e-11f;
    const auto rate = static_cast<float>(sample_rate);

    float weighted = 0.0f;
    for (int bin = 0; bin < spectrum.size(); ++bin)
        weighted += spectrum[bin] * bin_hz(bin, spectrum.size(), rate);

    // For silence this leaves a tiny positive centroid, whose logarithm is finite and ends as
    // brightness 0.
    const float centroid_hz = weighted / (array_sum(spectrum) + EPSILON) + EPSILON;
    const float brightness = (std::log(centroid_hz) / std::log(rate * 0.5f) - DARKEST_LOG_SHARE) / BRIGHTNESS_LOG_SPAN;
    // NaN fails the comparison and gives 0.
    return brightness > 0.0f ? std::min(brightness, 1.0f) : 0.0f;
}

float tonal_ratio(const juce::Array<float>& spectrum) {
    constexpr float EPSILON = 1e-14f;
    const auto order = argsort(spectrum);
    const int num_weak = static_cast<int>(static_cast<float>(spectrum.size()) * WEAK_BIN_SHARE);

    float weak = 0.0f;
    float strong = 0.0f;
    for (int rank = 0; rank < order.size(); ++rank)
        (rank < num_weak ? weak : strong) += spectrum[order[rank]];
    // Dividing by shares instead of counts suffices, as the number of bins cancels out. A flat
    // spectrum gives about 1, a few peaks over a low floor nearly 0, and silence 0.
    return (weak / WEAK_BIN_SHARE) / (strong / (1.0f - WEAK_BIN_SHARE) + EPSILON);
}

// Climbs from 0 at `a` = 0 through 0.5 at half of `b` to 1; a `b` of 0 is never divided by when
// `a` is not negative.
float raised_cosine(float a, float b) {
    return a < b ? 0.5f - 0.5f * std::cos(PI * a / b) : 1.0f;
}

float prototype_hue(const juce::Array<float>& spectrum, double sample_rate, const HueList& list) {
    const auto profile = mel_profile(spectrum, static_cast<float>(sample_rate));
    juce::Array<float> distances;
    for (const auto& prototype : list.prototypes)
        distances.add(euclidean_distance(profile, prototype));

    // With fewer than two prototypes the missing indices read as 0.
    const auto order = argsort(distances);
    const int nearest = order[0];
    const int second = order[1];
    // Two prototypes at distance 0 would leave both weights 0 and the angle without meaning.
    if (distances[nearest] == 0.0f)
        return list.hues[nearest];

    // Each hue is weighted by the other's distance.
    const float nearest_angle = TWO_PI * list.hues[nearest];
    const float second_angle = TWO_PI * list.hues[second];
    // Hues are blended as directions on a circle, so equally distant 0.9 and 0.1 meet at the
    // wrap-around, not at 0.5.
    const float angle =
        std::atan2(distances[second] * std::sin(nearest_angle) + distances[nearest] * std::sin(second_angle),
                   distances[second] * std::cos(nearest_angle) + distances[nearest] * std::cos(second_angle));
    return (angle < 0.0f ? angle + TWO_PI : angle) / TWO_PI;
}

} // namespace zent
