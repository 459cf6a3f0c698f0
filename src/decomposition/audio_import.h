#pragma once

#include "core/log.h"
#include "lanes/lane_src.h"

#include <optional>

// Audio files as material for lanes. Any thread but the audio thread.

namespace zent {

enum class RecordingRate {
    AS_RECORDED,
    BOUNDED ///< See `bounded_rate`.
};

/// A file's sound at peak 1, brought to between 0.5 and 30 s and faded out. Nothing if the file cannot be read, has no
/// samples or claims an absurd rate.
std::optional<StereoSamples> read_recording(const juce::File& file, RecordingRate rate = RecordingRate::AS_RECORDED);

/// What the user is to be told of a file beyond the lanes that `sound`, read from it, gives: that only its first two
/// channels are used, or that what is used is silent, and with it what `black` says ("its six layers stay black").
/// Empty when there is nothing to tell.
juce::String describe_what_is_used(const juce::File& file, const StereoSamples& sound, const juce::String& black);

/// The nearest equal-tempered pitch.
float quantize_to_semitone(float frequency_hz, float reference_hz = 440.0f);

/// The pitch at which a source is taken to have been recorded, in Hz. With a log, it says what the sound was taken for.
float estimate_origin_pitch(const StereoSamples& sound, const Logging* log = nullptr);

/// The file as one lane's source. Where `read_recording` refuses it, the result has no identifier.
LaneSrc import_lane_src_from_audio_file(const juce::File& file, const Logging* log = nullptr);

} // namespace zent
