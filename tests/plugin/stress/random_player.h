#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

namespace zent {

/// Plays an MPE controller at random: notes on all channels, at times more than there are voices, with bend, pressure,
/// slide, controllers and pedals.
class RandomPlayer {
public:
    explicit RandomPlayer(juce::int64 seed) : random(seed) {}

    juce::MidiBuffer play(int num_samples);

    /// Lifts every finger and pedal. No "all notes off" is sent, since that would hide a stuck note.
    juce::MidiBuffer let_go();

private:
    struct Key {
        int channel;
        int note;
    };

    juce::MidiMessage next_message();
    juce::MidiMessage press_or_release();

    juce::Random random;
    std::vector<Key> held;
    int num_fingers = 4;
};

bool is_finite(const juce::AudioBuffer<float>& audio);

inline float peak_of(const juce::AudioBuffer<float>& audio) {
    return audio.getMagnitude(0, audio.getNumSamples());
}

/// Middle C, struck at the first sample and released at `length`.
juce::MidiBuffer one_note(int length);

} // namespace zent
