// Prints the pitch that an import finds in each recording, for scripts/pitch-survey:
//
//     tarvo_pitch_survey < list
//
// Each line of the list is a file's path and, after tabs, frequencies in Hz where a fundamental may lie. Each line of
// the output is the path; the estimate in Hz of the file as recorded; the estimate in Hz of the sound that a drop
// decomposes, at the bounded rate and padded, and the semitone that the drop snaps it to; what the drop takes the
// sound for, with the share of its energy in partials and the share of theirs on one series; and for each of those
// frequencies the level of the strongest peak near it (within a quarter of a tone or a bin) against the strongest
// between 20 and 5000 Hz, in dB.

#include "core/array_helpers.h"
#include "core/pitch_detector.h"
#include "decomposition/audio_import.h"
#include "decomposition/tarvo_nmf.h"
#include "toolkit/sandbox.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>
#include <sstream>
#include <string>

namespace zent {
namespace {

/// The fundamental is searched for within a quarter of a tone of where it is known to be.
constexpr double SEARCH_SEMITONES = 0.5;
constexpr double MIN_HZ = 20.0, MAX_HZ = 5000.0;
constexpr double FRAME_RATE_LIMIT = 64000.0;
/// In the order of `PitchSource`.
constexpr std::array SOURCE_NAMES{"series", "nothing", "noise", "several series", "lone low partial", "inharmonic"};

/// The strongest peak between the two frequencies, or within a bin of them.
float strongest_peak(const juce::Array<float>& magnitudes, const juce::Array<int>& peaks, double hz_per_bin,
                     double low_hz, double high_hz) {
    float strongest = 0.0f;
    for (const int bin : peaks)
        if (bin >= low_hz / hz_per_bin - 1.0 && bin <= high_hz / hz_per_bin + 1.0)
            strongest = std::max(strongest, magnitudes[bin]);
    return strongest;
}

double fundamental_level_db(const StereoSamples& sound, double known_hz) {
    if (known_hz <= MIN_HZ)
        return -200.0;
    // Frames as long in time at every rate, whatever the estimator does, so that the levels of a survey before and
    // after a change of the estimator agree.
    PitchDetector detector;
    detector.fft_order = sound.sample_rate > FRAME_RATE_LIMIT ? 14 : 13;
    const auto magnitudes =
        sound.is_stereo() ? detector.sum_spectra(sound.left, sound.right) : detector.sum_spectra(sound.left);
    const auto peaks = find_peaks(magnitudes);
    const double hz_per_bin = sound.sample_rate * 0.5 / magnitudes.size();
    const double width = std::exp2(SEARCH_SEMITONES / 12.0);
    const double fundamental = strongest_peak(magnitudes, peaks, hz_per_bin, known_hz / width, known_hz * width);
    const double strongest = strongest_peak(magnitudes, peaks, hz_per_bin, MIN_HZ, MAX_HZ);
    return juce::Decibels::gainToDecibels(fundamental / std::max(strongest, 1e-30), -200.0);
}

void survey_line(const std::string& line) {
    std::istringstream fields(line);
    std::string path;
    std::getline(fields, path, '\t');
    const juce::File file{juce::String(path)};
    const auto sound = read_recording(file);
    const auto dropped = read_for_decomposition(file);
    if (!sound || !dropped) {
        std::cout << path << "\tunreadable\n";
        return;
    }
    const auto padded = pad_for_decomposition(*dropped);
    const auto drop = analyse_pitch(padded.left, padded.right, padded.sample_rate);
    std::cout << path << '\t' << analyse_pitch(sound->left, sound->right, sound->sample_rate).hz << '\t' << drop.hz
              << '\t' << estimate_origin_pitch(padded) << '\t' << SOURCE_NAMES[static_cast<size_t>(drop.source)] << ' '
              << drop.partial_share << ' ' << drop.series_share;
    for (std::string field; std::getline(fields, field, '\t');)
        std::cout << '\t' << fundamental_level_db(*sound, std::stod(field));
    std::cout << '\n';
}

} // namespace
} // namespace zent

int main() {
    const zent::Sandbox sandbox;
    std::string line;
    while (std::getline(std::cin, line))
        if (!line.empty())
            zent::survey_line(line);
    return 0;
}
