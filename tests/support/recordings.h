#pragma once

#include "core/stereo_samples.h"
#include "support/paths.h"

#include <stdexcept>
#include <vector>

namespace zent {

/// A real recording at 44100 Hz, from the Debian package sonic-pi-samples. Under Wine the path leads there too.
inline juce::File recording_file(const juce::String& name) {
    const auto file =
        juce::File::getCurrentWorkingDirectory().getChildFile("/usr/share/sonic-pi/samples/" + name + ".flac");
    if (!file.existsAsFile())
        throw std::runtime_error("missing " + file.getFullPathName().toStdString());
    return file;
}

/// A note or a chord rendered from a sound font that no other recording of the tests comes from (see the README beside
/// them).
inline juce::File sound_font_file(const juce::String& name) {
    return source_file("tests/support/recordings/" + name + ".flac");
}

/// The first channel of a recording, at its own rate.
struct MonoRecording {
    explicit MonoRecording(const juce::File& file) {
        StereoSamples audio;
        if (!audio.read_audio_file(file))
            throw std::runtime_error("unreadable " + file.getFullPathName().toStdString());
        samples.assign(audio.left.begin(), audio.left.end());
        rate = audio.sample_rate;
    }

    std::vector<float> samples;
    double rate = 0.0;
};

/// Stereo recordings one after another, for as long as asked. They are labelled with the given rate, not resampled.
inline StereoSamples long_recording(double length_s, double sample_rate) {
    StereoSamples joined({}, {}, sample_rate);
    const int length = juce::roundToInt(length_s * sample_rate);
    while (joined.left.size() < length) {
        for (const char* name : {"guit_em9", "loop_amen_full", "ambi_choir", "loop_garzul", "ambi_lunar_land"}) {
            StereoSamples part;
            part.read_audio_file(recording_file(name));
            joined.left.addArray(part.left);
            joined.right.addArray(part.is_stereo() ? part.right : part.left);
        }
    }
    joined.left.resize(length);
    joined.right.resize(length);
    return joined;
}

} // namespace zent
