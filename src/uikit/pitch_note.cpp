#include "uikit/pitch_note.h"

#include "vocabulary/note_names.h"

#include <cmath>

namespace zent {

PitchNote PitchNote::from_hz(double hz, double ref_hz, double lower_hz) {
    constexpr double UPPER_HZ = 5000.0;
    constexpr double REFERENCE_NOTE = 69.0;
    constexpr double HIGHEST_NOTE = 128.0;

    const bool valid = lower_hz < hz && hz < UPPER_HZ;
    const double note = valid ? std::min(12.0 * std::log2(hz / ref_hz) + REFERENCE_NOTE, HIGHEST_NOTE) : lower_hz;
    return {hz, ref_hz, note, valid};
}

juce::String PitchNote::name() const {
    if (!valid || !(note > -0.5))
        return "?";

    const int nearest = static_cast<int>(std::lround(note));
    return NOTE_NAMES[nearest % 12] + juce::String(nearest / 12);
}

juce::String note_name_of_hz(double hz, double ref_hz, double lower_hz) {
    return PitchNote::from_hz(hz, ref_hz, lower_hz).name();
}

} // namespace zent
