/*
 * Feeds notes, expression and controllers to the sources and compares the value of a single voice
 * with the global value. The rig's note and controller calls reach the running sources through the
 * provider, while two tests call sources made straight from a tree. Note sources keep a value per
 * voice, and their global value follows the latest voice still sounding. Controller sources hold
 * one value for all voices.
 */
#include "modulation/sources/controller_sources.h"
#include "modulation/sources/note_sources.h"
#include "support/modulation/modulation_rig.h"
#include "vocabulary/state_ids.h"

#include <gtest/gtest.h>

namespace zent {
namespace {

// A curve truncates to one of its 128 entries, so a value may come out up to one step low.
constexpr float CURVE_STEP = 1.0f / 127.0f;

struct NoteSources : testing::Test, ModulationRig {};

TEST_F(NoteSources, EachVoiceHasItsOwnExpressionAndKeepsIt) {
    const auto strike = add("STRIKE", {{"amt", 0.5f}});
    const auto pressure = add("PRESSURE");
    const auto slide = add("SLIDE");
    const auto lift = add("LIFT");
    note_on(0, 2, 60, 32);
    note_on(1, 3, 64, 127);
    voices[0].note.pressure = juce::MPEValue::maxValue();
    provider->on_pressure(voices[0]);
    voices[1].note.timbre = juce::MPEValue::maxValue();
    provider->on_timbre(voices[1]);

    // Velocity 32 is about 0.25, halved by the amount. The global value follows voice 1, which
    // started last at full velocity: 1 * 0.5.
    EXPECT_NEAR(strike->value_for_voice(0), 0.125f, CURVE_STEP);
    EXPECT_EQ(strike->global_value(), 0.5f);
    EXPECT_EQ(pressure->value_for_voice(0) - pressure->value_for_voice(1), 1.0f);
    EXPECT_EQ(slide->value_for_voice(1) - slide->value_for_voice(0), 1.0f);
    EXPECT_EQ(lift->global_value(), 0.0f);

    note_off(1, 127);
    clear_voice(1);
    // The cleared voice keeps its values, so whatever still reads it does not jump. They are reset
    // when its next note starts.
    EXPECT_EQ(lift->value_for_voice(1), 1.0f);
    EXPECT_EQ(slide->value_for_voice(1), 1.0f);
    EXPECT_EQ(slide->global_value(), 0.0f) << "only sounding voices count";
    note_on(1);
    EXPECT_EQ(lift->value_for_voice(1), 0.0f);
    // A voice index past the end reads as 0.
    EXPECT_EQ(strike->value_for_voice(NUM_VOICES), 0.0f);
}

TEST_F(NoteSources, GlideStartsFromItsOwnChannelsBend) {
    const auto glide = add("GLIDE");
    note_on(0, 2);
    bends[2] = 1.0f;
    provider->on_pitchbend(voices[0]);
    EXPECT_EQ(glide->value_for_voice(0), 1.0f);

    bends[3] = 0.5f;
    bends[4] = -0.7f;
    note_on(0, 3);
    note_on(1, 4);
    // Each note takes the bend of its own channel, not the 1.0 that voice 0 had on channel 2. A
    // bipolar value spans 2 over the same 127 steps, which doubles the tolerance.
    EXPECT_NEAR(glide->value_for_voice(0), 0.5f, 2 * CURVE_STEP);
    EXPECT_NEAR(glide->global_value(), -0.7f, 2 * CURVE_STEP);
}

TEST_F(NoteSources, EveryNoteAndControllerValueHitsItsOwnTableEntry) {
    const auto keytrack = add("KEYTRACK");
    const auto cc = add("CC");
    for (int n = 0; n < 128; ++n) {
        note_on(0, 2, n);
        provider->on_controller(1 + n % 16, 1, n);
        // The tolerance is far below a step of 0.00787, so rounding n / 127 down into the entry
        // below would fail.
        EXPECT_NEAR(keytrack->global_value(), n / 127.0, 1e-6);
        // Voice 3 never had a note, yet it reads the controller's value, whatever channel that
        // came in on.
        EXPECT_NEAR(cc->value_for_voice(3), n / 127.0, 1e-6);
    }
}

TEST_F(NoteSources, ControllersHoldTheirLastValue) {
    auto cc = add("CC");
    provider->on_controller(1, 1, 127);
    cc.tree.setProperty(ids::CC_NUM, 74, nullptr);
    provider->on_controller(1, 1, 0);
    // After the switch to number 74 the value stays at 1 until that controller moves; number 1 no
    // longer counts.
    EXPECT_EQ(cc->global_value(), 1.0f);
    provider->on_controller(5, 74, 0);
    EXPECT_EQ(cc->global_value(), 0.0f);

    const auto wheel = add("PB WHEEL");
    // An untouched wheel rests at a bipolar 0, which the curve turns into -1 / 127.
    EXPECT_NEAR(wheel->global_value(), -0.00787f, 1e-5);
    provider->on_pitch_wheel(-1.0f);
    EXPECT_EQ(wheel->value_for_voice(2), -1.0f);

    for (const auto& [number, name] :
         {std::pair{0, "invalid CC"}, {1, "Modwheel"}, {3, "CC 3"}, {127, "CC 127"}, {128, "invalid CC"}})
        EXPECT_EQ(ModSrcCC::get_cc_name(number), name);
}

TEST_F(NoteSources, AControllerNumberThatNoControllerHasFollowsNone) {
    // None of these fits an int, and a plain conversion would be undefined and might hit a real
    // controller. Both routes are covered: a number already in the tree, and one set while the
    // source runs.
    for (const double number : {std::numeric_limits<double>::infinity(), -1e300, 1e10}) {
        juce::ValueTree tree("CC");
        tree.setProperty(ids::CC_NUM, number, nullptr);
        const auto loaded = types->create_mod_src(tree, *this);
        auto edited = add("CC");
        edited.tree.setProperty(ids::CC_NUM, number, nullptr);
        for (int controller = 0; controller < 128; ++controller) {
            loaded->on_controller(1, controller, 127);
            edited->on_controller(1, controller, 127);
        }
        EXPECT_EQ(loaded->global_value(), 0.0f) << number;
        EXPECT_EQ(edited->global_value(), 0.0f) << number;
    }
}

TEST_F(NoteSources, ABareTreeGetsACurveAndFullAmount) {
    const juce::ValueTree tree(ids::STRIKE);
    const auto strike = types->create_mod_src(tree, *this);
    note_on(0);
    // This source is not registered with the provider, so it has to be told of the note directly.
    strike->on_note_on(voices[0]);
    EXPECT_EQ(strike->value_for_voice(0), 1.0f);
    // Copies of a ValueTree share one node, so the curve that the source adds shows up here.
    EXPECT_TRUE(tree.hasProperty(ids::LINEAR_CURVE));
}

TEST_F(NoteSources, EnvelopesFollowTheNote) {
    const auto main_tree = strip.get_tree().getChild(0);
    const Source main{main_tree, provider->find_mod_src(get_object_id(main_tree))};
    for (const auto& envelope : {main, add("ADSR")}) {
        set(envelope, {{"A", 0.5f}, {"ratio_a", 0.3f}, {"D", 0.01f}, {"S", 0.5f}, {"R", 0.1f}, {"adsr_amt", 0.5f}});
        note_on(0);
        render(12000);
        note_on(1);
        render(1);
        // At 48 kHz, 12000 samples are half of the 0.5 s attack. With ratio 0.3 the level there is
        // 1.3 * (1 - sqrt(0.3 / 1.3)) = 0.6755, then halved by the amount. The global value stays
        // with voice 0 although voice 1 has just started.
        EXPECT_NEAR(envelope->global_value(), 0.5 * 0.6755, 1e-3);
        EXPECT_NEAR(envelope->value_for_voice(1), 0.0, 1e-3);

        render(30000);
        note_off(0);
        render(4800);
        // The release of 0.1 s is exactly 4800 samples, so it has ended. Voice 1 holds its sustain
        // times the amount: 0.5 * 0.5.
        EXPECT_EQ(envelope->value_for_voice(0), 0.0f);
        EXPECT_NEAR(envelope->value_for_voice(1), 0.25f, 1e-6);
    }
    EXPECT_TRUE(voices[0].amp_env.is_idle());
    // The amplifier takes the sustain level as it is; adsr_amt scales the modulation value alone.
    EXPECT_EQ(voices[1].amp_env.gain, 0.5f);
}

} // namespace
} // namespace zent
