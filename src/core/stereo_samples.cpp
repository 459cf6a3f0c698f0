/*
 * Fills a sound from a file, pads or trims it, and measures its level over time. The length of
 * `left` and the shared `sample_rate` decide how much is added or cut, and both channels then get
 * the same treatment. An empty `right` is what marks a sound as mono, so the steps that would
 * lengthen it ask `is_stereo` first; padding it would turn mono into stereo.
 */
#include "core/stereo_samples.h"

#include "core/array_helpers.h"
#include "core/audio_file_import.h"

#include <algorithm>
#include <cmath>

namespace zent {
namespace {

constexpr int DEFAULT_LENGTH = 1000;
constexpr int LOADED_MIN_LENGTH = 100;
constexpr int LOADED_EXTRA_ZEROS = 10;
constexpr int ENVELOPE_POINTS = 1000;
constexpr int ENVELOPE_MIN_WINDOW = 1024;

// `end` is clamped to the array's own length, so the empty `right` of a mono sound simply adds 0.
float sum_of_squares(const juce::Array<float>& samples, int start, int end) {
    float sum = 0.0f;
    for (int i = start; i < std::min(end, samples.size()); ++i)
        sum += juce::square(samples.getUnchecked(i));
    return sum;
}

} // namespace

StereoSamples::StereoSamples() {
    left.resize(DEFAULT_LENGTH);
}

StereoSamples::StereoSamples(juce::Array<float> left, juce::Array<float> right, double sample_rate)
    : left(std::move(left)), right(std::move(right)), sample_rate(sample_rate) {}

StereoSamples::StereoSamples(const juce::File& file) {
    load(file);
}

void StereoSamples::load(const juce::File& file) {
    const AudioFileImport audio(file);
    left = audio.get_left(LOADED_MIN_LENGTH, LOADED_EXTRA_ZEROS, 0.0f);
    if (audio.is_stereo)
        right = audio.get_right(LOADED_MIN_LENGTH, LOADED_EXTRA_ZEROS, 0.0f);
    sample_rate = audio.sample_rate;
}

bool StereoSamples::read_audio_file(const juce::File& file, float max_seconds) {
    const AudioFileImport audio(file, max_seconds);
    left = audio.get_left(0, 0, 0.0f);
    // Assigned in both cases, so that a mono file leaves no channel of an earlier stereo sound
    // behind.
    right = audio.is_stereo ? audio.get_right(0, 0, 0.0f) : juce::Array<float>();
    sample_rate = audio.sample_rate;
    return audio.loaded;
}

void StereoSamples::pad_to_length(float min_seconds) {
    const int length = seconds_to_samples(min_seconds, sample_rate);
    if (left.size() >= length)
        return;
    left.resize(length);
    // A `right` that is already longer than `length` keeps its samples; a plain resize would cut
    // them off.
    if (is_stereo())
        right.resize(std::max(length, right.size()));
}

void StereoSamples::cut_and_fade(float max_seconds, float fade_seconds) {
    const int max_length = seconds_to_samples(max_seconds, sample_rate);
    if (left.size() > max_length) {
        left.resize(max_length);
        if (is_stereo())
            right.resize(max_length);
        // The file was scaled to its own peak, which may lie in the part that is gone: a sound that is quiet at
        // first and loud later would be kept far below full scale.
        scale_to_unit_peak();
    }

    const int fade_length = std::min(seconds_to_samples(fade_seconds, sample_rate), max_length);
    fade_out_tail(left, fade_length);
    fade_out_tail(right, fade_length);
}

void StereoSamples::scale_to_unit_peak() {
    const auto peak_of = [](const juce::Array<float>& samples) {
        const auto [max, min] = array_min_max(samples);
        // The lowest sample counts by its magnitude: with extremes of 0.5 and -0.8 the peak is
        // 0.8.
        return std::max(std::abs(max), std::abs(min));
    };
    // One common peak keeps the balance between the channels: peaks of 0.5 and 0.25 become 1 and
    // 0.5.
    const float peak = std::max(peak_of(left), peak_of(right));
    scale_to_peak(left.data(), left.size(), peak);
    scale_to_peak(right.data(), right.size(), peak);
}

StereoSamples StereoSamples::pad_to_multiple(int block) const {
    // The outer remainder turns a full block into 0 when the length already fits. With 1000
    // samples and blocks of 512, 512 - 488 = 24 zeros give 1024. A block size of 0 or less adds
    // nothing.
    const int count = block > 0 ? (block - left.size() % block) % block : 0;
    return {pad_end(left, count), is_stereo() ? pad_end(right, count) : right, sample_rate};
}

StereoSamples StereoSamples::pad_both_ends(int count) const {
    // The `zent::` is needed: inside the class the plain name finds this method, which hides the
    // free function.
    return {zent::pad_both_ends(left, count), is_stereo() ? zent::pad_both_ends(right, count) : right, sample_rate};
}

juce::Array<float> StereoSamples::amplitude_envelope() const {
    // One second at 44100 Hz gives a hop of 44 and a window of 1024, so neighbouring windows
    // overlap. Below 1000 samples the hop is 0 and each point measures the same stretch from the
    // start.
    const int hop = left.size() / ENVELOPE_POINTS;
    const int window = std::max(hop, ENVELOPE_MIN_WINDOW);
    // Averages the energy of two channels, so that a stereo sound with equal channels measures the
    // same as its mono form.
    const float channel_weight = is_stereo() ? 0.5f : 1.0f;

    juce::Array<float> envelope;
    for (int point = 0; point < ENVELOPE_POINTS; ++point) {
        const int start = point * hop;
        const int end = std::min(start + window + 1, left.size());
        const float energy = sum_of_squares(left, start, end) + sum_of_squares(right, start, end);
        // Divides by the full window even where the sound ends inside it, which counts the lacking
        // samples as silence.
        envelope.add(std::sqrt(channel_weight * energy / static_cast<float>(window)));
    }
    normalize_peak(envelope);
    return envelope;
}

} // namespace zent
