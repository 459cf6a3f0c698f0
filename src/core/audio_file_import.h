#pragma once

#include "core/stereo_samples.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace zent {

/// An audio file decoded whole: its first one or two channels, finite, and scaled together to peak 1.
/// A failure shows only in `exists` and `loaded`. Any thread but the audio thread.
struct AudioFileImport {
    /// A longer file is not loaded: `juce::Array` grows by halves and counts in an int.
    static constexpr int MAX_SAMPLES = 1 << 30;

    /// With `max_seconds` above 0, only the file's start of that length is decoded and scaled: however long the file,
    /// the memory that it takes stays bounded.
    explicit AudioFileImport(const juce::File& file, float max_seconds = 0.0f);

    /// A text that is no absolute path names no file.
    explicit AudioFileImport(const juce::String& path);

    /// A copy of the first or second channel with `extra` zeros appended, or as many as make `min_length` samples.
    /// `max_seconds`, when above 0, limits the padding only: the sound itself is never shortened.
    juce::Array<float> get_channel(int min_length, int extra, float max_seconds, bool first) const;

    juce::Array<float> get_left(int min_length, int extra, float max_seconds) const;

    /// The only channel of a mono file.
    juce::Array<float> get_right(int min_length, int extra, float max_seconds) const;

    /// The sound padded to 1000 samples.
    StereoSamples to_stereo_samples(float max_seconds) const;

    juce::String path;
    juce::File file;
    bool exists = false;
    bool loaded = false;
    bool is_stereo = false;
    int num_samples = 0;
    double sample_rate = -1.0;
    juce::AudioBuffer<float> buffer;

private:
    void load(float max_seconds);
};

/// The names of the formats that an import reads: "WAV", "FLAC" and so on.
juce::StringArray readable_audio_formats();

/// Whether one of those formats takes the file for its own. Only the header is read.
bool is_readable_audio_file(const juce::File& file);

/// The number of channels that the file's header gives, or 0 where no format reads it.
int count_audio_file_channels(const juce::File& file);

/// The number of samples in each channel that the file's header gives, or 0 where no format reads it.
juce::int64 count_audio_file_samples(const juce::File& file);

/// The length in seconds that the file's header gives, or 0 where no format reads it.
double audio_file_seconds(const juce::File& file);

/// In single precision on purpose: 0.01f s at 44100 Hz must truncate to 441, not 440. At most `MAX_SAMPLES`, whatever
/// rate a file claims.
int seconds_to_samples(float seconds, double sample_rate);

} // namespace zent
