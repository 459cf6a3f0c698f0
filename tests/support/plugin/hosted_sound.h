/*
 * Pairs two instances: `author` is edited and saved, and `plugin`, the hosted bundle, is given the
 * saved bytes and rendered. SetUp puts the sine into the author's lane 0 and waits until the
 * hosted instance sounds. Tests then change parameters through the load methods and listen through
 * `play`.
 */
#pragma once

#include "lanes/lane_src_state_manager.h"
#include "modulation/mod_strip_state.h"
#include "params/lane_params.h"
#include "support/fresh_home.h"
#include "support/lanes/lane_sources.h"
#include "support/messages.h"
#include "support/paths.h"
#include "support/processor/processor_rig.h"
#include "support/test_signals.h"
#include "toolkit/hosted_plugin.h"

#include <gtest/gtest.h>

namespace zent {

// The span points into `audio`, which must outlive it. With 1024 samples, `from` = 100 leaves 924.
inline std::span<const float> channel(const juce::AudioBuffer<float>& audio, int index, int from = 0) {
    return {audio.getReadPointer(index, from), static_cast<size_t>(audio.getNumSamples() - from)};
}

/// The built plug-in, with no editor, playing a 440 Hz sine in one lane. Its patches are written by a second instance.
struct HostedSound : testing::Test, FreshHome {
    static constexpr int RATE = 48000;

    void SetUp() override {
        const auto sine = test::sine_wave(440.0, 0.5f, 2 * RATE);
        author.model.lane_manager->set_embed_samples(true);
        author.model.lane_manager->set_lane_source(0, make_lane_src({sine.data(), 2 * RATE}), "sine");
        const auto envelope = author.model.mod_strip->get_tree().getChildWithName("MAIN_ADSR");
        for (const auto& [name, value] : {std::pair{"A", 0.001f}, {"S", 1.0f}, {"R", 0.01f}})
            author.model.param_registry->get_dyn_param(envelope, name)->set_value(value);

        plugin.set_state(author.save());
        // The hosted lane may still be silent right after the state is set, so short renders
        // repeat until one has a peak. Key 69 is 440 Hz, the pitch of the sine itself.
        ASSERT_TRUE(pump_until([&] { return test::peak_of(channel(play({note_on(69)}, 1024), 0)) > 0.0f; }));
    }

    static juce::MidiMessage note_on(int key, int midi_channel = 1) {
        return juce::MidiMessage::noteOn(midi_channel, key, 1.0f);
    }

    void load_with(const juce::String& id, float value) {
        author.set(id, value);
        plugin.set_state(author.save());
    }

    // Sets lane 0's own parameter and the linked one, and saves once, after both.
    void load_with_lane_setting(const juce::String& setting, float value) {
        author.set(lane_param_id(0, setting), value);
        load_with(linked_param_id(setting), value);
    }

    /// Sends the messages, renders, and lets the notes die away afterwards.
    juce::AudioBuffer<float> play(std::initializer_list<juce::MidiMessage> messages, int length = RATE) {
        juce::MidiBuffer start, stop;
        for (const auto& message : messages) {
            start.addEvent(message, 0);
            // Note-offs go into the second render, so the notes are held for the whole of `length`
            // and their release lands in `tail`.
            if (message.isNoteOn())
                stop.addEvent(juce::MidiMessage::noteOff(message.getChannel(), message.getNoteNumber()), 0);
        }
        auto audio = plugin.render(length, start);
        tail = plugin.render(1024, stop);
        return audio;
    }

    // The FreshHome base is built before these members, so its folder is there when both instances
    // open.
    ProcessorRig author;
    HostedPlugin plugin{bare_bundle()};
    juce::AudioBuffer<float> tail;
};

} // namespace zent
