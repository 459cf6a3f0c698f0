#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

namespace zent {

/// A reader of the WAV files that JUCE's own reader refuses or reads as empty: samples of 64-bit floats, and a chunk
/// of no length before the data, at which JUCE's walk through the chunks stops. Reads integers of 8 to 32 bits and
/// floats of 32 and 64, as the format chunk or its extensible form gives them. Null for anything else. Any thread
/// but the audio thread.
std::unique_ptr<juce::AudioFormatReader> open_wav_reader(const juce::File& file);

} // namespace zent
