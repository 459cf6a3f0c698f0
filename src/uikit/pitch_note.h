#pragma once

#include <juce_core/juce_core.h>

namespace zent {

/// A frequency as a note on the MIDI scale.
struct PitchNote {
    /// Valid strictly between `lower_hz` and 5000 Hz. `ref_hz` is the frequency of note 69.
    static PitchNote from_hz(double hz, double ref_hz, double lower_hz);

    /// The nearest note with its octave, where note 60 is "C5". "?" if it is not valid or lies below note 0.
    juce::String name() const;

    double hz = 0.0;
    double ref_hz = 440.0;
    double note = 0.0;
    bool valid = false;
};

juce::String note_name_of_hz(double hz, double ref_hz, double lower_hz);

} // namespace zent
