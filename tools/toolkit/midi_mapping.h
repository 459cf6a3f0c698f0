#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

namespace zent {

/// What the edit controller of a VST3 bundle answered when it was asked, as a host asks, which parameter each MIDI
/// controller number of each channel of each event input bus is mapped to.
struct MidiMappingAnswers {
    int num_asked = 0;
    /// The controller numbers that it mapped to one of its parameters.
    int num_mapped = 0;
    /// Each answer that a host could not use: a mapping of a bus, a channel or a number that does not exist, or a
    /// mapping to a parameter that the controller does not list.
    std::vector<std::string> faults;
};

/// Loads the bundle's library, makes its component and edit controller and connects them, and asks for every bus, every
/// channel and every number that a controller can have, with some on either side of each. Throws
/// `std::runtime_error` with the reason if the bundle cannot be loaded. Message thread.
MidiMappingAnswers ask_midi_mapping(const juce::File& bundle);

} // namespace zent
