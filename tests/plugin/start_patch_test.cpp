#include "storage/settings.h"
#include "support/plugin/hosted_sound.h"
#include "support/plugin/start_patch.h"
#include "vocabulary/settings_keys.h"
#include "vocabulary/state_ids.h"

namespace zent {
namespace {

using juce::MidiMessage;

constexpr int RATE = 48000;

/// A new instance of the whole bundle in an empty home folder.
struct StartPatch : testing::Test, FreshHome {
    void SetUp() override {
        ASSERT_TRUE(pump_until([&, ids = start_patch_source_ids()] { return log.are_lanes_ready(ids); }));
        plugin.render(RATE / 10); // The synth looks for new samples only now and then.
    }

    void set_switch(const juce::String& name, bool on) {
        const auto& parameters = plugin.instance().getParameters();
        const auto found = std::ranges::find(parameters, name, [](auto* parameter) { return parameter->getName(100); });
        ASSERT_NE(found, parameters.end()) << name;
        (*found)->setValue(on ? 1.0f : 0.0f);
    }

    /// Holds the notes for that long, and lets them die away afterwards.
    juce::AudioBuffer<float> play(std::initializer_list<MidiMessage> messages, int seconds) {
        juce::MidiBuffer start, stop;
        for (const auto& message : messages) {
            start.addEvent(message, 0);
            if (message.isNoteOn())
                stop.addEvent(MidiMessage::noteOff(message.getChannel(), message.getNoteNumber()), 0);
        }
        auto audio = plugin.render(seconds * RATE, start);
        plugin.render(3 * RATE, stop);
        return audio;
    }

    static MidiMessage key(int number, float velocity = 0.8f) { return MidiMessage::noteOn(2, number, velocity); }

    HostedPlugin plugin{built_bundle()};
    const InstanceLog log;
};

TEST_F(StartPatch, AHeldChordSustainsBelowFullScale) {
    const auto audio = play({key(48), key(55), key(60), key(64)}, 5);
    EXPECT_LT(audio.getMagnitude(0, 5 * RATE), 1.0f);
    for (int second = 0; second < 5; ++second)
        EXPECT_GT(audio.getMagnitude(second * RATE, RATE), 0.05f) << second;
}

TEST_F(StartPatch, Note69IsInTune) {
    // Grains spread a partial over a few Hz, so it is the centre of its energy that counts.
    const auto audio = play({key(69)}, 8);
    double energy = 0.0, moment = 0.0;
    for (double hz = 410.0; hz <= 470.0; hz += 0.125) {
        const double power = std::pow(test::amplitude_at(channel(audio, 0), hz), 2);
        energy += power;
        moment += power * hz;
    }
    EXPECT_GT(energy, 1e-4);
    EXPECT_NEAR(moment / energy, 440.0, 1.5);
}

// A key let go while the host bypasses the instrument must not sound on once the bypass ends.
TEST_F(StartPatch, ANoteReleasedDuringABypassDoesNotHangOn) {
    set_switch("FxOn", false);
    juce::MidiBuffer start, stop;
    start.addEvent(key(60), 0);
    EXPECT_GT(plugin.render(RATE, start).getMagnitude(0, RATE), 0.05f);

    juce::AudioBuffer<float> audio(2, 256);
    stop.addEvent(MidiMessage::noteOff(2, 60), 0);
    plugin.instance().processBlockBypassed(audio, stop);
    EXPECT_EQ(audio.getMagnitude(0, 256), 0.0f);

    plugin.render(RATE / 10);
    EXPECT_EQ(plugin.render(RATE).getMagnitude(0, RATE), 0.0f);
}

TEST_F(StartPatch, EachLaneIsHeardAlone) {
    const auto peak_of_solo = [&](int solo) {
        for (int lane = 0; lane < NUM_LANES; ++lane)
            set_switch("Lay " + juce::String(lane + 1) + " on", lane == solo);
        return play({key(57)}, 4).getMagnitude(0, 4 * RATE);
    };
    set_switch("FxOn", false);
    for (int lane = 0; lane < NUM_LANES; ++lane)
        EXPECT_GT(peak_of_solo(lane), 0.01f) << lane;
    EXPECT_EQ(peak_of_solo(-1), 0.0f);
}

TEST_F(StartPatch, VelocityPressureAndSlideOpenTheSound) {
    const auto brightness = [&](float velocity, int pressure, int slide) {
        auto audio = play({key(57, velocity), MidiMessage::channelPressureChange(2, pressure),
                           MidiMessage::controllerEvent(2, 74, slide)},
                          8);
        juce::IIRFilter high_pass;
        high_pass.setCoefficients(juce::IIRCoefficients::makeHighPass(RATE, 3000.0));
        high_pass.processSamples(audio.getWritePointer(0), 8 * RATE);
        return audio.getRMSLevel(0, 0, 8 * RATE);
    };
    set_switch("FxOn", false);
    const float at_rest = brightness(0.3f, 0, 0);
    EXPECT_GT(brightness(1.0f, 0, 0), 1.3f * at_rest);
    EXPECT_GT(brightness(0.3f, 127, 0), 1.3f * at_rest);
    EXPECT_GT(brightness(0.3f, 0, 127), 1.3f * at_rest);
}

TEST_F(StartPatch, ItsSavedStateGivesAnInstanceWithoutFactoryContentTheSameSources) {
    const auto saved = plugin.get_state();
    open_settings_file()->setValue(SAVE_SAMPLES_IN_PATCH, true);
    HostedPlugin second(bare_bundle());
    EXPECT_TRUE(stored_lane_src(read_tree(second.get_state()), 0).lacks_id());

    second.set_state(saved);
    ASSERT_TRUE(pump_until([&] { return stored_lane_src(read_tree(second.get_state()), 5).has_samples(); }));
    EXPECT_EQ(lane_source_ids(read_tree(second.get_state())), start_patch_source_ids());
}

bool is_unsaved(const juce::MemoryBlock& state) {
    return state.isEmpty() || static_cast<bool>(read_tree(state).getChildWithName(ids::PARTS)[ids::DIRTY]);
}

/// Long enough for the lanes, the parameters' timer and whatever a load posts to have run.
void settle(HostedPlugin& plugin) {
    for (int round = 0; round < 3; ++round) {
        juce::MessageManager::getInstance()->runDispatchLoopUntil(500);
        plugin.render(RATE / 4);
    }
}

// A host that keeps the state around a bounce or an undo of its own, or reopens the project in a new instance, must
// find the sound as saved or unsaved as it was.
TEST_F(StartPatch, ComesBackFromTheHostAsSavedOrUnsavedAsItWas) {
    settle(plugin);
    const auto fresh = plugin.get_state();
    ASSERT_FALSE(is_unsaved(fresh));

    set_switch("FxOn", false);
    plugin.render(RATE / 4);
    const auto edited = plugin.get_state();
    ASSERT_TRUE(is_unsaved(edited));

    HostedPlugin reopened(built_bundle());
    for (auto* instance : {&plugin, &reopened}) {
        for (const auto* state : {&fresh, &edited, &fresh}) {
            instance->set_state(*state);
            settle(*instance);
            EXPECT_EQ(is_unsaved(instance->get_state()), is_unsaved(*state)) << (instance == &plugin ? "same" : "new");
        }
    }
}

} // namespace
} // namespace zent
