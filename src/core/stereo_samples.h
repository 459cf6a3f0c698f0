#pragma once

#include <juce_core/juce_core.h>

namespace zent {

/// A sound as two arrays, the form in which it is analysed and decomposed. An empty `right` means mono, and stays
/// empty. Not for the audio thread.
struct StereoSamples {
    /// 1000 samples of mono silence at 44100 Hz.
    StereoSamples();
    StereoSamples(juce::Array<float> left, juce::Array<float> right, double sample_rate);

    /// See `load`.
    explicit StereoSamples(const juce::File& file);

    /// Reads the file at peak 1 and appends zeros: 10, or as many as make 100 samples. `right` is replaced only when
    /// the file is stereo. An unreadable file gives 100 zeros and the rate -1.
    void load(const juce::File& file);

    /// Replaces both channels by exactly the file's samples, at peak 1: all of them, or with `max_seconds` above 0
    /// those of the file's start of that length. An unreadable file gives empty channels, the rate -1 and false.
    bool read_audio_file(const juce::File& file, float max_seconds = 0.0f);

    bool is_stereo() const { return !right.isEmpty(); }

    /// Appends zeros to a shorter sound.
    void pad_to_length(float min_seconds);

    /// Cuts a longer sound and scales what is left to peak 1, and fades out the end whether it was cut or not.
    void cut_and_fade(float max_seconds, float fade_seconds);

    /// Scales both channels together so that their largest magnitude is 1. Silence stays silent.
    void scale_to_unit_peak();

    /// A copy padded with zeros to a whole number of blocks.
    [[nodiscard]] StereoSamples pad_to_multiple(int block) const;

    /// A copy with `count` zeros before and after.
    [[nodiscard]] StereoSamples pad_both_ends(int count) const;

    /// The RMS level at 1000 evenly spaced points, scaled to peak 1.
    juce::Array<float> amplitude_envelope() const;

    juce::Array<float> left;
    juce::Array<float> right;
    double sample_rate = 44100.0;
};

} // namespace zent
