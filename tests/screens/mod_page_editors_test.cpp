/*
 * Drives the pages of single modulation sources with simulated mouse input, then checks the
 * source's tree, its parameters, the drawn curve and the undo history. A test adds a source, whose
 * tree is then read through "source" while its widgets are found by id on the page. Stored waves
 * and curves are turned into plain vectors for comparison. Many tests undo an edit before the next
 * one, so later steps depend on the state that the undo brings back. The last test covers the time
 * labels alone and needs no editor.
 */
#include "modulation/lfo_shapes.h"
#include "modulation/linear_curve_data.h"
#include "patches/drag_payloads.h"
#include "storage/locations.h"
#include "support/screens/source_page_rig.h"
#include "support/uikit/menus.h"
#include "support/uikit/pixels.h"
#include "uikit/controls/simple_list_box.h"
#include "widgets/displays/activation_display.h"
#include "widgets/mod_pages/adsr_page.h"
#include "widgets/mod_pages/editors/analog_adsr_widget.h"
#include "widgets/mod_pages/editors/step_seq_widgets.h"

#include <gmock/gmock.h>

namespace zent {
namespace {

using testing::ElementsAre;

// Gives gmock's container matchers a standard container to work on.
std::vector<float> as_vector(const juce::Array<float>& values) {
    return {values.begin(), values.end()};
}

struct ModPageEditors : testing::Test, SourcePageRig {
    std::vector<float> table() { return as_vector(from_var<juce::Array<float>>(source[ids::LFO_TABLE])); }

    // Passes no undo manager, so the write is not a step of its own and a later undo reverts only
    // the click or drag that followed it.
    void set_table(const juce::Array<float>& wave) { source.setProperty(ids::LFO_TABLE, to_var(wave), nullptr); }

    // Carries the payload from the modulation button to the wave's drop area. The drag may still
    // be active after the release, so messages are pumped until the container reports its end;
    // otherwise the next drop could start during this one. A failed assertion leaves this helper
    // only, not the calling test.
    void drop_on_wave(const juce::var& payload) {
        window().start_item_drag(find("mod_btn"), payload);
        window().move_to(on_page("env_drop_layout"));
        window().release();
        const auto* container = juce::DragAndDropContainer::findParentDragContainerFor(mod_page());
        ASSERT_TRUE(pump_until([&] { return !container->isDragAndDropActive(); }));
    }

    LinearCurveData curve() { return LinearCurveData::from_var(source[ids::LINEAR_CURVE]); }
};

TEST_F(ModPageEditors, TheWaveIsChosenFlippedAndDrawn) {
    add("LFO");
    click_on_page("burger");
    EXPECT_EQ(menu_texts().size(), 18);
    choose_from_menu("Shape 5");
    ASSERT_EQ(table().size(), 500u);
    // Menu names count from 1 and shape indices from 0, so "Shape 5" is table 4.
    EXPECT_EQ(source[ids::LFO_TABLE], lfo_table_to_var(make_lfo_shape_table(4)));

    // Flip reverses the order of the values and flop changes their signs. The three different
    // values tell the two apart.
    set_table({0.5f, 0.25f, -1.0f});
    click_on_page("flip");
    EXPECT_THAT(table(), ElementsAre(-1.0f, 0.25f, 0.5f));
    click_on_page("flop");
    EXPECT_THAT(table(), ElementsAre(1.0f, -0.25f, -0.5f));
    // Takes back the flop alone, leaving -1, 0.25, 0.5. The display holds (v + 1) / 2, hence 0,
    // 0.625, 0.75.
    undo_manager.undo();
    auto& display = on_page<ActivationDisplay>("table");
    EXPECT_THAT(as_vector(display.get_curve().values), ElementsAre(0.0f, 0.625f, 0.75f));

    // Draws along the top edge over the left half. The entry a quarter of the way in lies inside
    // that stretch whatever the table's size, so it must be near the maximum.
    window().drag({display, {1, 0}}, {display.getWidth() / 2, 0});
    EXPECT_EQ(undo_manager.getUndoDescription(), "edit LFO curve");
    EXPECT_NEAR(table()[table().size() / 4], 1.0f, 0.02f);
}

TEST_F(ModPageEditors, AnUnusableWaveShowsAsTheFlatOneThatIsPlayed) {
    add("LFO");
    // Text, a table with a single point, and 9 bytes, which are not a whole number of 4-byte
    // floats.
    for (const auto& stored :
         {juce::var("text"), to_var(juce::Array<float>{1.0f}), juce::var(juce::MemoryBlock(9, true))}) {
        // A valid wave comes first in each round, so that a flat display left by the round before
        // cannot pass for the result.
        set_table({1.0f, -1.0f});
        source.setProperty(ids::LFO_TABLE, stored, nullptr);
        EXPECT_THAT(as_vector(on_page<ActivationDisplay>("table").get_curve().values), ElementsAre(0.5f, 0.5f));
    }
}

TEST_F(ModPageEditors, ADroppedEnvelopeBecomesAUnipolarWave) {
    // The envelope is put into lane record 1 of a saved state, which is then loaded, so that the
    // payloads for lane 1 have something to refer to.
    const auto with_envelope = snapshot();
    put_lane_record(with_envelope, ids::TARVO_LANE_ENVS, 1, Activation({0.0f, 0.5f, 0.25f}));
    load(with_envelope);
    add("LFO");
    const auto sine = table();
    const auto last_step = undo_manager.getCurrentTransactionName();

    // Neither a timbre lane nor an envelope from a missing path may change the wave or begin an
    // undo transaction.
    drop_on_wave(make_lane_payload(LaneDrag::timbre, 1));
    drop_on_wave(make_lane_payload(LaneDrag::env, 1, user_data_dir().getChildFile("missing")));
    EXPECT_EQ(table(), sine);
    EXPECT_EQ(undo_manager.getCurrentTransactionName(), last_step);

    drop_on_wave(make_lane_payload(LaneDrag::env, 1));
    // The envelope is scaled by its peak and spread over -1 to 1: 2 * v / 0.5 - 1 turns 0, 0.5,
    // 0.25 into -1, 1, 0.
    ASSERT_THAT(table(), ElementsAre(-1.0f, 1.0f, 0.0f));
    EXPECT_FALSE(on_page<ActivationDisplay>("table").center_line);
    // The drop also switched "bipolar" off; one undo must restore both the wave and the switch.
    undo_manager.undo();
    EXPECT_EQ(table(), sine);
    EXPECT_EQ(value("bipolar"), 1.0f);
}

TEST_F(ModPageEditors, CurvePointsAreAddedDraggedAndRemoved) {
    add("KEYTRACK");
    auto& widget = on_page("curve_edit");
    widget.setSize(210, 200); // Less the dot, 200 by 190.

    // The first click adds a point and the second removes it, so two points remain and undoing the
    // removal shows the added one. Its place is x = 50 / 200 = 0.25 and y = 1 - 19 / 190 = 0.9.
    window().double_click({widget, {50, 19}});
    EXPECT_EQ(curve().xs.size(), 2);
    EXPECT_EQ(undo_manager.getUndoDescription(), "remove point from mapping curve");
    undo_manager.undo();
    EXPECT_THAT(as_vector(curve().xs), ElementsAre(0.0f, 0.25f, 1.0f));
    EXPECT_NEAR(curve().ys[1], 0.9f, 1e-5f);

    // Starts on the end point at the top right and stops at (100, 95), which is x = 0.5. The end
    // itself stays at 1.
    window().drag({widget, {200, 0}}, {-100, 95});
    EXPECT_THAT(as_vector(curve().xs), ElementsAre(0.0f, 0.25f, 0.5f, 1.0f)) << "a new point is pulled out of the end";

    // Picks up the point at 0.25 and takes it to 0.45, 0.55 and 0.75, so it is seen on both sides
    // of its neighbour at 0.5. The xs must stay sorted.
    window().press({widget, {50, 19}});
    for (const int x : {90, 110, 150})
        window().move_to({widget, {x, 19}});
    window().release();
    EXPECT_THAT(as_vector(curve().xs), ElementsAre(0.0f, 0.5f, 0.75f, 1.0f)) << "a point passes its neighbour";

    // 1 - 133 / 190 = 0.3. The point already at x = 0.5 moves there and no fifth one is added.
    window().click({widget, {100, 133}});
    EXPECT_EQ(curve().xs.size(), 4);
    EXPECT_NEAR(curve().ys[1], 0.3f, 1e-5f) << "a press at a point's x sets its height";
}

TEST_F(ModPageEditors, ADragDrawsTheStepUnderThePointerAndSelectsIt) {
    add("STEPS");
    auto& steps = on_page<StepSeqWidget>("step_seq");
    const auto bounds = steps.getBounds();
    steps.setSize(668, 100);
    // At this width step 4 covers 85 to 103. The x of 82 falls in the gap before it, where no step
    // is found.
    EXPECT_NEAR(steps.step_bounds(4).getX(), 85.0f, 1e-3f);
    EXPECT_NEAR(steps.step_bounds(4).getRight(), 103.0f, 1e-3f);
    EXPECT_EQ(steps.step_at(82.0f), -1);
    // The laid-out bounds must be back before the mouse is used below.
    steps.setBounds(bounds);

    const auto centre = [&](int step) { return Spot(steps, steps.step_bounds(step).getCentre().toInt()); };
    window().click(centre(0));
    window().press(centre(1));
    window().move_to(centre(6));
    window().release();
    // Only step 6 takes the half height of the pointer. Step 0, merely clicked, and step 1, where
    // the press began, still read 0.
    for (int step = 0; step < 8; ++step)
        EXPECT_NEAR(value(step_param_id(step)), step == 6 ? 0.5f : 0.0f, 0.01f) << step;

    // The LFO comes after the main ADSR and STEPS, so its dial is item 2. Turning it modulates the
    // step that the drag ended on.
    add("LFO");
    window().drag(mod_item(2).dial, {0, -60});
    EXPECT_EQ(on_page<SimpleListBox>("dests").get_items(), juce::StringArray("Step 6"));
}

TEST_F(ModPageEditors, TheRangeBarSetsEveryNumberOfStepsAndTheMarkFollowsTheSound) {
    add("STEPS");
    auto& steps = on_page<StepSeqWidget>("step_seq");
    // Clicking over a step makes it the last active one, but at least two remain: steps 0 and 1
    // both give 2.
    for (int step = 0; step < 32; ++step) {
        window().click({on_page("range"), {static_cast<int>(steps.step_bounds(step).getCentreX()), 2}});
        EXPECT_EQ(steps.count_active_steps(), std::max(step + 1, 2));
    }

    // A rate of 60 is one cycle a second. The loop above left 32 steps active, so 21/64 of a
    // second is 10.5 steps, the middle of step 10.
    param("per_voice").set_choice_index(0);
    param("sync_on").set_choice_index(0);
    param("rate").set_value(60.0f);
    render(48000 * 21 / 64);
    const auto marks = zent::snapshot(on_page("step_state"));
    for (int step = 0; step < 32; ++step)
        EXPECT_EQ(marks.getPixelAt(static_cast<int>(steps.step_bounds(step).getCentreX()), 0).isOpaque(), step == 10);
}

TEST_F(ModPageEditors, EachPartOfTheEnvelopeDragsItsOwnParameters) {
    add("ADSR");
    EXPECT_EQ(page_text("a_time") + " " + page_text("d_time") + " " + page_text("r_time"), "0.93s 3.06s 1.00s");
    // From 1 each ratio can move the way the cases below expect: ratio_a up and ratio_dr down.
    param("ratio_a").set_value(1.0f);
    param("ratio_dr").set_value(1.0f);

    auto& widget = on_page<AnalogADSRWidget>("adsr_display");
    // Centre of the handle for an index into the curve. The positions are computed once and stay
    // valid because each case ends with an undo.
    const auto handle = [&](int sample) { return widget.handle_bounds(sample).getCentre().toInt(); };
    const auto peak = handle(widget.get_curve().decay_start);
    const auto plateau_start = handle(widget.get_curve().sustain_start);
    const auto plateau_end = handle(widget.get_curve().release_start);

    struct Case {
        juce::Point<int> from;
        const char* undo_name;
        const char* changes; ///< After a drag to the right and down.
    };
    // The handles come first, then the stretches between them, which bend the curve or move the
    // sustain level. Pulling the end of the plateau to the right shortens the release, hence "R-".
    const Case cases[] = {
        {peak, "change adsr::attack", "A+"},
        {plateau_start, "change adsr::decay and adsr::sus", "D+S-"},
        {plateau_end, "change adsr::release and adsr::sus", "S-R-"},
        {{2, 50}, "change adsr::a_ratio", "ratio_a+"},
        {(peak + plateau_start) / 2, "change adsr::dr_ratio", "ratio_dr-"},
        {{widget.getWidth() - 2, 50}, "change adsr::dr_ratio", "ratio_dr-"},
        {(plateau_start + plateau_end) / 2, "change adsr::sus", "S-"},
    };
    // Changes are joined in this order, so the expected strings must follow it.
    const juce::StringArray names{"A", "D", "S", "R", "ratio_a", "ratio_dr"};

    for (const auto& [from, undo_name, expected] : cases) {
        // All six values are compared exactly, so a drag that also nudges a parameter it does not
        // own fails.
        std::map<juce::String, float> before;
        for (const auto& name : names)
            before[name] = value(name);

        window().drag({widget, from}, {20, 20});
        juce::String changes;
        for (const auto& name : names)
            if (value(name) != before[name])
                changes += name + (value(name) > before[name] ? "+" : "-");
        EXPECT_EQ(changes, expected);
        EXPECT_EQ(undo_manager.getUndoDescription(), undo_name);
        EXPECT_EQ(page_text("a_time"), format_time(value("A")));
        undo_manager.undo();
    }
}

TEST_F(ModPageEditors, ASubPresetAppliesToTheEnvelope) {
    // The preset has to be stored before the menu is opened, or "MINE" would not be among its
    // entries.
    SubPresetStore presets(user_data_dir().getChildFile("user_sub_presets.txt"));
    ASSERT_TRUE(presets.add({"ADSR", "MINE", {"slider_R"}, {2.0f}}).wasOk());
    add("ADSR");
    click_on_page("burger");
    choose_from_menu("MINE");
    EXPECT_EQ(page_text("r_time"), "2.00s");
}

TEST(FormatTime, ChangesItsUnitAndPrecisionAtTheLimits) {
    // Below 10 ms there is one decimal, from there up to and including 0.1 s whole milliseconds,
    // and above that seconds with two decimals. Whole milliseconds are cut off, not rounded: 20.9
    // ms reads "20ms".
    const std::pair<float, const char*> cases[] = {{0.0001f, "0.1ms"}, {0.005f, "5.0ms"}, {0.01f, "10ms"},
                                                   {0.0209f, "20ms"},  {0.1f, "100ms"},   {0.1001f, "0.10s"},
                                                   {10.0f, "10.00s"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(format_time(seconds), text);
}

} // namespace
} // namespace zent
