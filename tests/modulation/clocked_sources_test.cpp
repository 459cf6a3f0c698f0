/*
 * Runs the LFO, random and step sources in a modulation rig and checks their clocks sample by
 * sample. A test adds sources through the fixture, starts and clears voices, renders a counted
 * number of samples and then reads a voice's value or the global one. Settings, tables and curves
 * go in through parameters and tree properties, while tempo changes and the mutual switching of
 * options arrive with the message loop, so those tests pump it before they look. Expected times
 * follow from the length of a cycle, which shrinks as `rate` and `factor` grow.
 */
#include "modulation/lfo_shapes.h"
#include "modulation/linear_curve_data.h"
#include "modulation/sources/random_source.h"
#include "modulation/sources/steps_source.h"
#include "support/messages.h"
#include "support/modulation/modulation_rig.h"
#include "vocabulary/state_ids.h"

#include <gmock/gmock.h>

namespace zent {
namespace {

using testing::ElementsAre;

constexpr int RAMP_SHAPE = 5;
// One cycle in samples at the rate of 80 that `add_unsynced` sets, with a factor of 1. Other rates
// scale it: 60 gives 36000 * 80 / 60 = 48000.
constexpr int DEFAULT_PERIOD = 36000;

struct ClockedSources : testing::Test, ModulationRig {
    Source add_unsynced(const juce::String& type, Settings settings = {}) {
        // Sync is off so that the tempo can't overwrite the rate. The caller's settings are
        // applied afterwards and may replace the 80.
        const auto source = add(type, {{"sync_on", 0.0f}, {"rate", 80.0f}});
        set(source, settings);
        // A fixed seed makes the draws the same in every run. The cast gives null for the other
        // types, which need none.
        if (auto* random = dynamic_cast<ModSrcRandom*>(source.running.get()))
            random->set_seed(20240917);
        return source;
    }

    /// An LFO whose value is its phase.
    Source add_ramp(Settings settings = {}) {
        auto lfo = add_unsynced("LFO", settings);
        set(lfo, {{"bipolar", 0.0f}});
        lfo.tree.setProperty(ids::LFO_TABLE, lfo_table_to_var(make_lfo_shape_table(RAMP_SHAPE)), nullptr);
        return lfo;
    }

    /// A sequence whose step i has the level (i + 1) / 10, and whose later steps are at 1.
    Source add_staircase(Settings settings) {
        const auto steps = add_unsynced("STEPS", settings);
        for (int i = 0; i < NUM_STEP_PARAMS; ++i)
            param(steps, step_param_id(i))->set_value(static_cast<float>(i + 1) / 10.0f);
        return steps;
    }

    /// The times at which voice 0's value changes, in hundreds of samples.
    std::vector<int> changes_in(const Source& source, int num_samples) {
        std::vector<int> times;
        // Moves the reading points to the middle between hundreds. A change at sample 12000 then
        // falls within the step from 11950 to 12050 and is listed as 120, safe from rounding by a
        // sample.
        render(50);
        for (int time = 1; time <= num_samples / 100; ++time) {
            const float before = source->value_for_voice(0);
            render(100);
            if (source->value_for_voice(0) != before)
                times.push_back(time);
        }
        return times;
    }
};

TEST_F(ClockedSources, LfoRunsPerVoiceOrShared) {
    const auto sine = add_unsynced("LFO");
    const auto shared = add_ramp({{"per_voice", 0.0f}, {"factor", 0.5f}});
    render(DEFAULT_PERIOD);
    EXPECT_EQ(sine->global_value(), 0.0f);
    EXPECT_NEAR(shared->global_value(), 0.5f, 1e-3);

    note_on(0);
    // With the 3000 samples rendered below, voice 0 gets to 63000 / 36000 = 1.75 cycles, where a
    // sine is at -1. Voice 1 gets to 1/12 of a cycle, where it is at 0.5.
    render(DEFAULT_PERIOD + DEFAULT_PERIOD * 2 / 3);
    note_on(1);
    render(DEFAULT_PERIOD / 12);
    EXPECT_NEAR(sine->value_for_voice(1), 0.5f, 1e-3);
    EXPECT_NEAR(sine->global_value(), -1.0f, 1e-3);
    // At half speed a cycle has 72000 samples, and 3000 / 72000 = 1/24. Without the restart by the
    // second note it would be much further on.
    EXPECT_NEAR(shared->value_for_voice(0), 1.0f / 24.0f, 1e-3) << "every note restarts a shared LFO";
}

TEST_F(ClockedSources, LfoStopsAfterOneShotOrPicksUp) {
    const auto one_shot = add_ramp({{"cycle", 0.0f}});
    const auto pick_up = add_ramp({{"retrigger", 0.0f}});
    note_on(0);
    render(DEFAULT_PERIOD * 5 / 4);
    EXPECT_NEAR(one_shot->value_for_voice(0), 1.0f, 1e-4);

    clear_voice(0);
    // The phase of a cleared voice stands still: picking up gives the 0.25 left over from 5/4
    // cycles, not 0.25 + 5000 / 36000.
    render(5000);
    note_on(0);
    EXPECT_NEAR(one_shot->value_for_voice(0), 0.0f, 1e-3);
    EXPECT_NEAR(pick_up->value_for_voice(0), 0.25f, 1e-3);
}

TEST_F(ClockedSources, OneShotAndPickUpSwitchEachOtherOffInOneUndoStep) {
    for (const auto& [first, second] : {std::pair{"cycle", "retrigger"}, {"retrigger", "cycle"}}) {
        const auto lfo = add_unsynced("LFO", {{first, 0.0f}});
        // The names are copied into the lambda because structured bindings can't be captured
        // directly before C++20. Pumping first lets the reaction to a switch arrive before the
        // choices are read.
        const auto choices = [&, names = std::pair{first, second}] {
            pump_messages();
            return std::pair{param(lfo, names.first)->get_choice_index(), param(lfo, names.second)->get_choice_index()};
        };
        undo_manager.begin_transaction("switch");
        set(lfo, {{second, 0.0f}});
        EXPECT_EQ(choices(), std::pair(1, 0));
        undo_manager.undo();
        EXPECT_EQ(choices(), std::pair(0, 1));
        undo_manager.redo();
        EXPECT_EQ(choices(), std::pair(1, 0));
    }
}

TEST_F(ClockedSources, AnUnusableLfoTablePlaysFlat) {
    auto lfo = add_unsynced("LFO", {{"per_voice", 0.0f}});
    for (const size_t size : {0u, 4u, 2001u}) {
        juce::MemoryBlock block(size);
        // The block's memory isn't initialised, so it gets a fixed content.
        std::fill(block.begin(), block.end(), 0x3f);
        lfo.tree.setProperty(ids::LFO_TABLE, block, nullptr);
        for (const float bipolar : {0.0f, 1.0f}) {
            set(lfo, {{"bipolar", bipolar}});
            render(1000);
            // Flat means the middle of the range: 0 if bipolar, 0.5 if not.
            EXPECT_EQ(lfo->global_value(), bipolar > 0.0f ? 0.0f : 0.5f) << size;
        }
    }
}

TEST_F(ClockedSources, SyncWritesTheTempoOnceAndWithoutUndo) {
    for (const auto* type : {"LFO", "RANDOM", "STEPS"}) {
        bpm = 90.0;
        const auto rate = param(add(type), "rate");
        EXPECT_NEAR(rate->get_value(), 90.0f, 1e-3);

        state.set_dirty(false);
        // Adding the source may have left steps to undo, so they are dropped before the tempo
        // changes.
        undo_manager.clearUndoHistory();
        bpm = 123.456;
        // The tempo is rounded to tenths. Comparing the rate with the raw 123.456 would find a
        // difference each time and write again, which the receiver below would report.
        ASSERT_TRUE(pump_until([&] { return std::abs(rate->get_value() - 123.5f) < 1e-3f; }));
        pump_messages();
        EXPECT_FALSE(undo_manager.canUndo());

        Receiver receiver;
        rate->value->_on_value01_changed.connect(&receiver, [](float) { ADD_FAILURE() << "written again"; });
        pump_for(60);
    }
}

TEST_F(ClockedSources, ARetiredSourceLeavesItsTreeAlone) {
    const auto removed = add("LFO");
    const auto at_shut_down = add("STEPS");
    const std::array rates{param(removed, "rate"), param(at_shut_down, "rate")};
    const auto cycle = param(removed, "cycle");
    const auto retrigger = param(removed, "retrigger");

    strip.remove_mod_src(removed.tree);
    bpm = 90.0;
    // Waiting for the other source proves that the new tempo has been handed out, so the removed
    // one had its chance to follow it and stayed at 120.
    ASSERT_TRUE(pump_until([&] { return param(at_shut_down, "rate")->get_value() < 100.0f; }));
    provider->shut_down();
    bpm = 60.0;
    pump_for(60);
    EXPECT_NEAR(rates[0]->get_value(), 120.0f, 1e-3);
    EXPECT_NEAR(rates[1]->get_value(), 90.0f, 1e-3);

    // In a running LFO the second switch would set the first back to 1.
    cycle->set_choice_index(0);
    retrigger->set_choice_index(0);
    EXPECT_EQ(cycle->get_choice_index(), 0);
}

TEST_F(ClockedSources, StepsShareTheCycle) {
    const auto steps = add_staircase({{"per_voice", 0.0f}, {"rate", 60.0f}, {"n_steps", 4.0f}});
    // Four steps share the 48000 samples of a cycle at rate 60, so each lasts 12000.
    EXPECT_THAT(changes_in(steps, 50000), ElementsAre(120, 240, 360, 480));

    set(steps, {{"n_steps", 2.5f}});
    note_on(0);
    // 48000 / 2.5 = 19200 samples per step. The third step gets only the half that is left, from
    // 38400 to 48000, and then the cycle starts again.
    EXPECT_THAT(changes_in(steps, 50000), ElementsAre(192, 384, 480));
}

TEST_F(ClockedSources, StepsPlayTheirModulatedLevelsPerVoice) {
    const auto steps = add_staircase({{"rate", 60.0f}, {"n_steps", 4.0f}});
    const auto& sequencer = dynamic_cast<ModSrcSteps&>(*steps.running);
    mods->add_modulation(add("STRIKE")->uuid, find_dyn_param_object_id(steps.tree, "step_1"), 0.5f);
    note_on(0);
    render(13000);
    note_on(2);
    render(1000);
    // Voice 0 is 14000 samples in, past the first step of 12000, and voice 2 only 1000. The list
    // has an entry per sounding voice, not per voice number.
    EXPECT_EQ(sequencer.get_current_steps(), juce::Array<int>(1, 0));
    EXPECT_NEAR(steps->value_for_voice(0), 0.7f, 1e-5);
    EXPECT_NEAR(steps->value_for_voice(2), 0.1f, 1e-5);
    // The plain level comes first and then the modulated one, 0.2 + 0.5 = 0.7.
    EXPECT_NEAR(sequencer.get_step_levels(1).first, 0.2f, 1e-5);
    EXPECT_NEAR(sequencer.get_step_levels(1).second, 0.7f, 1e-5);
}

TEST_F(ClockedSources, PulsedRandomDrawsOncePerPeriodForEachVoice) {
    const auto random = add_unsynced("RANDOM");
    const std::array unseeded{add("RANDOM"), add("RANDOM")};
    note_on(0);
    note_on(1);
    EXPECT_EQ(random->value_for_voice(0), -1.0f);
    EXPECT_THAT(changes_in(random, 80000), ElementsAre(360, 720));
    EXPECT_NE(random->value_for_voice(0), random->value_for_voice(1));

    // Summed over ten draws, so that two sources that happen to agree once don't fail the test.
    float difference = 0.0f;
    for (int draw = 0; draw < 10; ++draw) {
        render(DEFAULT_PERIOD);
        difference += std::abs(unseeded[0]->global_value() - unseeded[1]->global_value());
    }
    EXPECT_GT(difference, 0.0f);

    set(random, {{"per_voice", 0.0f}});
    clear_voice(0);
    clear_voice(1);
    render(2 * DEFAULT_PERIOD);
    EXPECT_EQ(random->global_value(), 0.0f);
}

TEST_F(ClockedSources, TriggeredRandomGlidesFromZeroAtItsRiseOrFallTime) {
    auto random = add_unsynced("RANDOM", {{"pulsed", 1.0f}, {"rnd_attack", 100.0f}, {"rnd_release", 200.0f}});
    for (const auto& [level, samples] : {std::pair{1.0f, 764}, {0.0f, 1528}}) {
        // A flat curve turns any draw into `level`, so the target is known: 1 for level 1 and -1
        // for level 0.
        const auto flat = LinearCurveData::identity().add_point(0.0f, level).curve.add_point(1.0f, level).curve;
        random.tree.setProperty(ids::LINEAR_CURVE, flat.to_var(), nullptr);
        note_on(0);
        EXPECT_NEAR(random->value_for_voice(0), 0.0f, 2e-3);
        render(samples - 1);
        // 0.632 is 1 - 1/e, the part of the way covered after one time constant. Falling is set to
        // twice the time of rising, hence 1528 samples against 764.
        EXPECT_NEAR(random->value_for_voice(0), 0.632f * (2.0f * level - 1.0f), 1e-3);
    }

    random.tree.setProperty(ids::LINEAR_CURVE, LinearCurveData::identity().to_var(), nullptr);
    render(3 * DEFAULT_PERIOD);
    EXPECT_EQ(random->value_for_voice(0), -1.0f) << "no draw without a note";
}

TEST_F(ClockedSources, ClocksRecoverFromMoreThanACyclePerBlock) {
    // A cycle lasts 36000 * 80 / 400 / 32 = 225 samples, less than the 256 of a block, so the
    // clocks wrap at least once in every block.
    const Settings fastest = {{"rate", 400.0f}, {"factor", 32.0f}};
    const auto lfo = add_ramp(fastest);
    const auto random = add_unsynced("RANDOM", fastest);
    const auto steps = add_staircase(fastest);
    set(steps, {{"n_steps", 4.0f}});
    note_on(0);
    for (int block = 0; block < 1875; ++block) {
        render(256);
        // The four steps in use reach 0.4 at most. A step index that ran past the cycle would play
        // 0.5 or more.
        ASSERT_LT(steps->value_for_voice(0), 0.45f);
    }

    for (const auto& source : {lfo, random, steps})
        set(source, {{"rate", 80.0f}, {"factor", 1.0f}});
    EXPECT_EQ(changes_in(random, 2 * DEFAULT_PERIOD).size(), 2u);
    EXPECT_EQ(changes_in(steps, DEFAULT_PERIOD).size(), 4u);
    const float phase = lfo->value_for_voice(0);
    render(DEFAULT_PERIOD / 2);
    // Half a cycle moves the phase by 0.5 up, or down if it wraps, such as from 0.7 to 0.2.
    EXPECT_NEAR(std::abs(lfo->value_for_voice(0) - phase), 0.5f, 1e-3);
}

} // namespace
} // namespace zent
