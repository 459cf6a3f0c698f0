#pragma once

#include "lanes/lane_src.h"

#include <optional>

// Audio files as material for lanes. Any thread but the audio thread.

namespace zent {

/// A file's sound at peak 1, brought to between 0.5 and 30 s and faded out. Nothing if the file cannot be read, has no
/// samples or claims an absurd rate.
std::optional<StereoSamples> read_recording(const juce::File& file);

/// The nearest equal-tempered pitch.
float quantize_to_semitone(float frequency_hz, float reference_hz = 440.0f);

/// The pitch at which a source is taken to have been recorded, in Hz.
float estimate_origin_pitch(const StereoSamples& sound);

/// The file as one lane's source. Where `read_recording` refuses it, the result has no identifier.
LaneSrc import_lane_src_from_audio_file(const juce::File& file);

} // namespace zent
