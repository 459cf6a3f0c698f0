// Prints the pitch that an import finds in each recording, for scripts/pitch-survey:
//
//     tarvo_pitch_survey < list
//
// Each line of the list is a file's path, a tab and the frequency it is known to sound at, in Hz. Each line of the
// output is the path, the estimate in Hz, the semitone that the import snaps it to, and the level of the known
// fundamental against the strongest partial between 20 and 5000 Hz, in dB.

#include "core/pitch_detector.h"
#include "decomposition/audio_import.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>

namespace zent {
namespace {

/// The fundamental is searched for within a quarter of a tone of where it is known to be.
constexpr double SEARCH_SEMITONES = 0.5;
constexpr double MIN_HZ = 20.0, MAX_HZ = 5000.0;

double max_magnitude(const juce::Array<float>& magnitudes, double hz_per_bin, double low_hz, double high_hz) {
    const int first = std::max(1, static_cast<int>(std::floor(low_hz / hz_per_bin)));
    const int last = std::min(magnitudes.size() - 1, static_cast<int>(std::ceil(high_hz / hz_per_bin)));
    float largest = 0.0f;
    for (int bin = first; bin <= last; ++bin)
        largest = std::max(largest, magnitudes[bin]);
    return largest;
}

double fundamental_level_db(const StereoSamples& sound, double known_hz) {
    const PitchDetector detector;
    const auto magnitudes =
        sound.is_stereo() ? detector.sum_spectra(sound.left, sound.right) : detector.sum_spectra(sound.left);
    const double hz_per_bin = sound.sample_rate * 0.5 / magnitudes.size();
    const double width = std::exp2(SEARCH_SEMITONES / 12.0);
    const double fundamental = max_magnitude(magnitudes, hz_per_bin, known_hz / width, known_hz * width);
    const double strongest = max_magnitude(magnitudes, hz_per_bin, MIN_HZ, MAX_HZ);
    return juce::Decibels::gainToDecibels(fundamental / std::max(strongest, 1e-30), -200.0);
}

void survey_line(const std::string& line) {
    const auto tab = line.find('\t');
    const juce::File file(juce::String(line.substr(0, tab)));
    const double known_hz = tab == std::string::npos ? 0.0 : std::stod(line.substr(tab + 1));
    const auto sound = read_recording(file);
    if (!sound) {
        std::cout << line.substr(0, tab) << "\tunreadable\n";
        return;
    }
    const double hz = sound->is_stereo() ? detect_pitch(sound->left, sound->right, sound->sample_rate)
                                         : detect_pitch(sound->left, sound->sample_rate);
    std::cout << line.substr(0, tab) << '\t' << hz << '\t' << estimate_origin_pitch(*sound) << '\t'
              << (known_hz > 0.0 ? fundamental_level_db(*sound, known_hz) : 0.0) << '\n';
}

} // namespace
} // namespace zent

int main() {
    std::string line;
    while (std::getline(std::cin, line))
        if (!line.empty())
            zent::survey_line(line);
    return 0;
}
