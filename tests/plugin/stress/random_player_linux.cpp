/*
 * Makes MIDI from a seeded generator while keeping a list of the keys that are down. The list
 * outlives each call to play, so a key pressed in one buffer may be lifted in a later one, and
 * let_go is needed to end whatever is still held.
 */
#include "random_player.h"

#include "support/stress_run.h"

#include <span>
#include <utility>

namespace zent {
namespace {

constexpr int MOD_WHEEL = 1;
constexpr int SUSTAIN = 64;
constexpr int SOSTENUTO = 66;
constexpr int SLIDE = 74;

} // namespace

juce::MidiBuffer RandomPlayer::play(int num_samples) {
    if (one_in(random, 400))
        num_fingers = pick(random, {0, 1, 4, 4, 10, 80});

    // The positions ascend, so that the buffer keeps the order in which keys went down and up.
    juce::MidiBuffer midi;
    // The position stays below num_samples, so the limit is never zero: from 200 of 256,
    // nextInt(56) adds at most 55. An empty block gets no events.
    for (int position = 0; num_samples > 0 && !one_in(random, 3);) {
        position += random.nextInt(num_samples - position);
        midi.addEvent(next_message(), position);
    }
    return midi;
}

juce::MidiMessage RandomPlayer::next_message() {
    // Mostly the channel of a held key, so that bend and pressure reach a sounding note.
    const int channel = held.empty() || one_in(random, 8) ? 1 : pick(random, held).channel;
    const int value = random.nextInt(128);
    switch (random.nextInt(8)) {
    case 0:
    case 1:
        return press_or_release();
    case 2:
    case 3:
        return juce::MidiMessage::pitchWheel(channel, random.nextInt(1 << 14));
    case 4:
        return juce::MidiMessage::channelPressureChange(channel, value);
    case 5:
        // The value lies between 8 and 71, and a pedal counts as down from 64, so only draws of
        // 112 and above press it.
        return juce::MidiMessage::controllerEvent(1, pick(random, {SUSTAIN, SOSTENUTO}), value / 2 + 8);
    default:
        return juce::MidiMessage::controllerEvent(channel, pick(random, {SLIDE, MOD_WHEEL}), value);
    }
}

juce::MidiMessage RandomPlayer::press_or_release() {
    // Never zero, because a note-on with velocity 0 means note-off.
    const auto velocity = static_cast<juce::uint8>(1 + random.nextInt(127));
    if (held.empty() || (std::ssize(held) < num_fingers && !one_in(random, 5))) {
        held.push_back({1 + random.nextInt(16), random.nextInt(128)});
        return juce::MidiMessage::noteOn(held.back().channel, held.back().note, velocity);
    }
    const auto lifted = held.begin() + random.nextInt(static_cast<int>(held.size()));
    // Built before the erase, which invalidates the iterator.
    const auto message = juce::MidiMessage::noteOff(lifted->channel, lifted->note, velocity);
    held.erase(lifted);
    return message;
}

juce::MidiBuffer RandomPlayer::let_go() {
    juce::MidiBuffer midi;
    for (const auto& key : std::exchange(held, {}))
        midi.addEvent(juce::MidiMessage::noteOff(key.channel, key.note), 0);
    for (const int pedal : {SUSTAIN, SOSTENUTO})
        midi.addEvent(juce::MidiMessage::controllerEvent(1, pedal, 0), 0);
    return midi;
}

bool is_finite(const juce::AudioBuffer<float>& audio) {
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        for (const float sample : std::span(audio.getReadPointer(channel), static_cast<size_t>(audio.getNumSamples())))
            if (!std::isfinite(sample))
                return false;
    return true;
}

juce::MidiBuffer one_note(int length) {
    juce::MidiBuffer midi;
    // Channel 2 is a member channel in MPE's lower zone, whose master is channel 1.
    midi.addEvent(juce::MidiMessage::noteOn(2, 60, 1.0f), 0);
    midi.addEvent(juce::MidiMessage::noteOff(2, 60), length);
    return midi;
}

} // namespace zent
