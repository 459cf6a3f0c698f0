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
namespace {

using juce::MidiMessage;
using test::amplitude_at;
using test::peak_of;
using test::strongest_hz;

constexpr int RATE = 48000;
/// Grains come ten times a second, which spreads a tone over lines 10 Hz apart.
constexpr int PITCH_TOLERANCE_HZ = 6;
constexpr int HALF_BEND_UP = 8192 + 4096;

std::span<const float> channel(const juce::AudioBuffer<float>& audio, int index, int from = 0) {
    return {audio.getReadPointer(index, from), static_cast<size_t>(audio.getNumSamples() - from)};
}

/// The built plug-in, with no editor, playing a 440 Hz sine in one lane. Its patches are written by a second instance.
struct HostedSound : testing::Test, FreshHome {
    void SetUp() override {
        const auto sine = test::sine_wave(440.0, 0.5f, 2 * RATE);
        author.model.lane_manager->set_embed_samples(true);
        author.model.lane_manager->set_lane_source(0, make_lane_src({sine.data(), 2 * RATE}), "sine");
        const auto envelope = author.model.mod_strip->get_tree().getChildWithName("MAIN_ADSR");
        for (const auto& [name, value] : {std::pair{"A", 0.001f}, {"S", 1.0f}, {"R", 0.01f}})
            author.model.param_registry->get_dyn_param(envelope, name)->set_value(value);

        plugin.set_state(author.save());
        ASSERT_TRUE(pump_until([&] { return peak_of(channel(play({note_on(69)}, 1024), 0)) > 0.0f; }));
    }

    static MidiMessage note_on(int key, int midi_channel = 1) { return MidiMessage::noteOn(midi_channel, key, 1.0f); }

    void load_with(const juce::String& id, float value) {
        author.set(id, value);
        plugin.set_state(author.save());
    }

    void load_with_lane_setting(const juce::String& setting, float value) {
        author.set(lane_param_id(0, setting), value);
        load_with(linked_param_id(setting), value);
    }

    /// Sends the messages, renders, and lets the notes die away afterwards.
    juce::AudioBuffer<float> play(std::initializer_list<MidiMessage> messages, int length = RATE) {
        juce::MidiBuffer start, stop;
        for (const auto& message : messages) {
            start.addEvent(message, 0);
            if (message.isNoteOn())
                stop.addEvent(MidiMessage::noteOff(message.getChannel(), message.getNoteNumber()), 0);
        }
        auto audio = plugin.render(length, start);
        tail = plugin.render(1024, stop);
        return audio;
    }

    ProcessorRig author;
    HostedPlugin plugin{built_bundle()};
    juce::AudioBuffer<float> tail;
};

TEST_F(HostedSound, KeysBendsAndTransposeSetThePitch) {
    EXPECT_NEAR(strongest_hz(channel(play({note_on(69)}), 0)), 440, PITCH_TOLERANCE_HZ);
    EXPECT_NEAR(strongest_hz(channel(play({note_on(81)}), 0)), 880, PITCH_TOLERANCE_HZ);

    const auto one_bent = play({note_on(69, 2), note_on(57, 3), MidiMessage::pitchWheel(2, HALF_BEND_UP)});
    EXPECT_GT(amplitude_at(channel(one_bent, 0), 620.0), 0.02);
    EXPECT_GT(amplitude_at(channel(one_bent, 0), 220.0), 0.02);
    EXPECT_LT(amplitude_at(channel(one_bent, 0), 440.0), 0.001);

    const auto wheel_up = play({MidiMessage::pitchWheel(1, HALF_BEND_UP), note_on(69, 4)});
    EXPECT_NEAR(strongest_hz(channel(wheel_up, 0)), 622, PITCH_TOLERANCE_HZ);

    load_with_lane_setting("transpose", 2.6f);
    const auto transposed = play({MidiMessage::pitchWheel(1, 8192), note_on(69)});
    EXPECT_NEAR(strongest_hz(channel(transposed, 0)), 523, PITCH_TOLERANCE_HZ);
}

TEST_F(HostedSound, ANoteHasItsLevelAndPanAndEndsInExactSilence) {
    load_with_lane_setting("grain_density", 0.5f);
    EXPECT_NEAR(peak_of(channel(play({note_on(69)}), 0, RATE * 3 / 10)), 0.047f, 0.001f);

    load_with("pan_1", 1.0f);
    const auto audio = play({note_on(69)}, RATE / 10);
    EXPECT_NEAR(peak_of(channel(audio, 0)) / peak_of(channel(audio, 1)), 0.003f, 0.0001f);
    EXPECT_GT(peak_of(channel(tail, 1)), 0.0f);
    EXPECT_EQ(peak_of(channel(tail, 1, 500)), 0.0f);
}

TEST_F(HostedSound, AStoredFilterTypeIsHeardWithoutAnEditor) {
    load_with("cutoff", 110.0f);
    const double by_default = amplitude_at(channel(play({note_on(69)}), 0), 440.0);
    load_with("fil_mode", 1.0f);
    const double at_24_db = amplitude_at(channel(play({note_on(69)}), 0), 440.0);

    EXPECT_GT(at_24_db, 0.0);
    EXPECT_GT(by_default, 3.0 * at_24_db);
}

} // namespace
} // namespace zent
