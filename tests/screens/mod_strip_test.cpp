/*
 * Drives the strip of modulation sources in a real editor with simulated mouse input, and compares
 * what the widgets show with the state tree, the undo history and the modulation registry. The
 * fixture changes sources in two ways: `add` writes to the state directly, while the menu, drags
 * and crosses go through the window. In these tests index 0 is the main envelope, so added sources
 * begin at 1. A drop leaves the strip settling until a later tick, so a test must either pump
 * messages until that is over or call `timerCallback` itself before it reads positions.
 */
#include "core/tree_helpers.h"
#include "modulation/modulation_registry.h"
#include "support/screens/strips_rig.h"
#include "support/uikit/menus.h"
#include "support/uikit/pixels.h"
#include "uikit/sliders/labeled_slider.h"

#include <gmock/gmock.h>

namespace zent {
namespace {

using testing::ElementsAre;

struct ModStrip : testing::Test, StripsRig {
    // The rig is a base class, so `model` is already built when this member is bound to its strip
    // state.
    ModStripState& sources = *model.mod_strip;

    // Bypasses the menu and appends to the state, so no page is shown and no item is marked by it.
    void add(std::initializer_list<const char*> types) {
        for (const auto* type : types)
            sources.add_mod_src(type);
    }

    /// The names that the user sees, from the top down.
    std::vector<juce::String> names() {
        // The widgets are sorted by their position because the order in which they are stored need
        // not be the order on screen. Hidden ones are left out, so sources without a visible slot
        // do not appear in the result.
        auto items = mod_strip().get_items<ModSrcWidget>();
        std::ranges::stable_sort(items, {}, &juce::Component::getY);
        std::vector<juce::String> shown;
        for (const auto* item : items)
            if (item->isVisible())
                shown.push_back(item->label.text);
        return shown;
    }

    // Reads the id from the state tree, which makes it an independent check on the page that the
    // editor shows.
    juce::String uuid(int index) { return get_object_id(sources.get_tree().getChild(index)); }
    // The mark is judged by the colour name of the label, as the user would see it.
    bool is_marked(int index) { return mod_item(index).label.text_clr.name == "mod_sel"; }
    /// Waits for the strip to settle, as a user could not help doing.
    void drag(int from, int to) {
        window().drag_and_drop(mod_item(from).label, mod_item(to).label);
        settle();
    }
    // A failed ASSERT returns from this function alone, so the calling test goes on and may report
    // further failures.
    void settle() {
        ASSERT_TRUE(pump_until([&] { return !mod_strip().is_settling(); }));
    }

    // The cross is hidden while the pointer is elsewhere, so the pointer must rest on the item
    // before the click.
    void press_cross(int index) {
        window().move_to(mod_item(index).label);
        window().click(mod_item(index).remove_button);
    }
};

TEST_F(ModStrip, TheMenuAddsEveryTypeWithItsPageUntilTheStripIsFull) {
    // Menu text and the type stored in the tree. They differ for VELOCITY, which makes a STRIKE,
    // and for MODWHEEL, which makes a CC like the entry after it.
    const std::pair<const char*, const char*> entries[] = {
        {"PRESSURE", "PRESSURE"}, {"SLIDE", "SLIDE"}, {"VELOCITY", "STRIKE"},
        {"LIFT", "LIFT"},         {"GLIDE", "GLIDE"}, {"PB WHEEL", "PB WHEEL"},
        {"KEYTRACK", "KEYTRACK"}, {"MODWHEEL", "CC"}, {"CC", "CC"},
        {"ADSR", "ADSR"},         {"LFO", "LFO"},     {"STEPS", "STEPS"},
        {"RANDOM", "RANDOM"}};
    const auto errors_before = ui_errors();
    click("mod_btn");

    int index = 0;
    for (const auto& [text, type] : entries) {
        SCOPED_TRACE(text);
        window().click(mod_strip().plus_button);
        EXPECT_EQ(menu_texts().size(), 13);
        EXPECT_EQ(menu_texts()[index], text);
        choose_from_menu(text);

        // `index` counts menu entries up to here and strip items from here on, as the main
        // envelope takes item 0: PRESSURE is menu entry 0 and strip item 1. The increment must
        // therefore stay in the first of these checks.
        EXPECT_EQ(mod_item(++index).tree.getType().toString(), type);
        EXPECT_EQ(mod_page()->getName(), uuid(index));
        EXPECT_TRUE(is_marked(index) && !is_marked(index - 1));
    }
    EXPECT_EQ(names()[0], "MAIN ADSR");
    EXPECT_EQ(names()[3], "VELOCITY");
    EXPECT_EQ(names()[8], "MODWHEEL");
    EXPECT_EQ(static_cast<int>(mod_item(9).tree[ids::CC_NUM]), 11);
    // MIDI controllers end at 127, so 128 has no name. The null undo manager keeps the change out
    // of the history.
    sources.get_tree().getChild(9).setProperty(ids::CC_NUM, 128, nullptr);
    EXPECT_EQ(names()[9], "INVALID CC");

    // The main envelope and the thirteen entries make 14 items. This one is the fifteenth and
    // takes the last visible slot, so the plus button goes.
    add({"LFO"});
    EXPECT_FALSE(mod_strip().plus_button.isVisible());
    EXPECT_EQ(ui_errors(), errors_before);
}

TEST_F(ModStrip, AClickShowsTheSourcesPageAndTheNextEditorMarksIt) {
    add({"LFO", "RANDOM"});
    EXPECT_FALSE(is_marked(2)) << "the MOD tab is not in front";

    window().click(mod_item(1).label);
    EXPECT_FALSE(is_menu_open());
    // The first round looks at the editor that was clicked, the second at one opened afterwards,
    // which must take page and mark from what outlived the first.
    for (int editors = 0; editors < 2; ++editors) {
        EXPECT_TRUE(mod_page()->isShowing());
        EXPECT_EQ(mod_page()->getName(), uuid(1));
        EXPECT_TRUE(is_marked(1) && !is_marked(2));
        open();
    }

    click("syn_btn");
    EXPECT_FALSE(is_marked(1));
}

TEST_F(ModStrip, ADragIsOneUndoStepAndLeavesTheMainEnvelopeFirst) {
    add({"LFO", "RANDOM"});
    // None of the next four gestures may touch the main envelope: it cannot be dragged away,
    // replaced at the top, removed with the cross or given a menu.
    drag(0, 2);
    drag(2, 0);
    press_cross(0);
    window().right_click(mod_item(0).label);
    EXPECT_FALSE(is_menu_open());
    EXPECT_THAT(names(), ElementsAre("MAIN ADSR", "LFO", "RANDOM"));

    drag(2, 1);
    EXPECT_THAT(names(), ElementsAre("MAIN ADSR", "RANDOM", "LFO"));
    EXPECT_EQ(undo_manager.getUndoDescription(), "reorder mod");
    undo_manager.undo();
    EXPECT_THAT(names(), ElementsAre("MAIN ADSR", "LFO", "RANDOM"));

    // This drag ends at an offset and not on a label. LFO is released far below its place and
    // becomes the last item.
    window().drag(mod_item(1).label, {0, 300});
    EXPECT_THAT(names(), ElementsAre("MAIN ADSR", "RANDOM", "LFO"));
}

TEST_F(ModStrip, OthersMakeWayForADragWhichAnyChangeCancels) {
    add({"LFO", "RANDOM", "STEPS"});
    const int second_y = mod_item(1).getY();
    window().press(mod_item(2).label);
    window().move_to(mod_item(1).label);
    // Waits until the item under the pointer has moved down by more than its own height, which
    // shows that the drag is under way before the state changes.
    ASSERT_TRUE(pump_until([&] { return mod_item(1).getY() > second_y + mod_item(1).getHeight(); }));

    // Undo takes back the last added source in the middle of the drag. The move and release that
    // follow must do nothing: a reorder would be a new action and would clear the redo history,
    // which `canRedo` rules out.
    undo_manager.undo();
    window().move_by({0, -4});
    window().release();
    EXPECT_THAT(names(), ElementsAre("MAIN ADSR", "LFO", "RANDOM"));
    EXPECT_TRUE(undo_manager.canRedo());
}

TEST_F(ModStrip, TheGapsFollowTheTicksAndADropSettlesAtTheNext) {
    add({"LFO", "RANDOM", "STEPS"});
    auto& strip = mod_strip();
    std::vector<int> rest;
    for (int index = 0; index < 4; ++index)
        rest.push_back(mod_item(index).getY());
    // Four items have five gaps, one before each and one after the last. The round brackets
    // matter: with braces this would be a vector of two iterators instead of a copy of the range.
    const auto gaps = [&] { return std::vector(strip.get_gaps().begin(), strip.get_gaps().begin() + 5); };
    using testing::FloatNear;

    // No messages are delivered here, so the strip moves only on the ticks the test gives it.
    window().press(mod_item(3).label);
    window().move_to(mod_item(1).label);
    // Each tick moves a gap by a tenth. After four, the gap at the target has grown from 0 to 0.4
    // and the one that the item left has shrunk from 1 to 0.6.
    for (int tick = 0; tick < 4; ++tick)
        strip.timerCallback();
    EXPECT_THAT(gaps(), ElementsAre(0.0f, FloatNear(0.4f, 1e-5f), 0.0f, FloatNear(0.6f, 1e-5f), 0.0f));
    save_picture("mod_strip_drag");
    // Twelve ticks in all are more than the ten needed, so the gaps must stop at exactly 1 and 0.
    for (int tick = 0; tick < 8; ++tick)
        strip.timerCallback();
    EXPECT_THAT(gaps(), ElementsAre(0.0f, 1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(mod_item(1).getY(), rest[2]);

    window().move_to(mod_item(0).label); // The first source stays, so this drop changes nothing.
    strip.timerCallback();
    window().release();
    EXPECT_TRUE(strip.is_settling());
    EXPECT_THAT(gaps(), ElementsAre(0.0f, 0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_NE(mod_item(3).getY(), rest[3]) << "the dropped item waits for the tick";
    strip.timerCallback();
    EXPECT_FALSE(strip.is_settling());
    for (int index = 0; index < 4; ++index)
        EXPECT_EQ(mod_item(index).getY(), rest[static_cast<size_t>(index)]);

    // This drop does change the order. The names are right as soon as the button is released, and
    // the tick ends the settling without moving anything again.
    window().press(mod_item(3).label);
    window().move_to(mod_item(1).label);
    window().release();
    EXPECT_TRUE(strip.is_settling());
    EXPECT_THAT(names(), ElementsAre("MAIN ADSR", "STEPS", "LFO", "RANDOM"));
    strip.timerCallback();
    EXPECT_FALSE(strip.is_settling());
    EXPECT_THAT(names(), ElementsAre("MAIN ADSR", "STEPS", "LFO", "RANDOM"));
}

TEST_F(ModStrip, TheDialModulatesTheSelectedSliderAndUndoBringsBackARemovedSource) {
    add({"LFO", "RANDOM"});
    const auto lfo = uuid(1);
    click("syn_btn");
    click("cutoff");
    EXPECT_EQ(text_of("crt_slider_name"), find<LabeledSlider>("cutoff").label.text.toUpperCase());

    // Sixty pixels upwards give a positive depth and create the modulation for the selected
    // slider. The names are checked after it because a drag on the dial must not reorder the
    // strip.
    window().drag(mod_item(1).dial, {0, -60});
    ASSERT_TRUE(model.mod_registry->has_modulation(lfo, "cutoff"));
    const auto depth = mod_item(1).dial.getValue();
    EXPECT_GT(depth, 0.0);
    EXPECT_THAT(names(), ElementsAre("MAIN ADSR", "LFO", "RANDOM"));

    EXPECT_FALSE(mod_item(2).remove_button.isShowing());
    // Both ways of removing must have the same effect. The undo at the end of the first round
    // restores the source for the second.
    for (const bool by_menu : {false, true}) {
        if (by_menu) {
            window().right_click(mod_item(1).label);
            choose_from_menu("REMOVE");
        } else {
            press_cross(1);
        }
        EXPECT_THAT(names(), ElementsAre("MAIN ADSR", "RANDOM"));
        EXPECT_EQ(find<TabbedLayout>("tab_mod").find_tab(lfo), -1);
        EXPECT_FALSE(model.mod_registry->has_modulation(lfo, "cutoff"));

        // One undo must bring back the source, its page and its modulation together.
        undo_manager.undo();
        EXPECT_THAT(names(), ElementsAre("MAIN ADSR", "LFO", "RANDOM"));
        EXPECT_EQ(mod_page()->getName(), lfo);
        EXPECT_TRUE(model.mod_registry->has_modulation(lfo, "cutoff"));
        // The undo has put the source's page in front. The dial shows the depth for the selected
        // slider, so cutoff is selected again before the comparison.
        click("syn_btn");
        find<LabeledSlider>("cutoff").select();
        EXPECT_NEAR(mod_item(1).dial.getValue(), depth, 1e-5);
    }
}

TEST_F(ModStrip, SourcesBeyondTheLastSlotMoveUp) {
    fill_strips();
    add({"GLIDE", "LIFT"});
    // Saving and loading must keep the sources that have no visible slot.
    load(save());
    EXPECT_EQ(names().size(), 15u);
    EXPECT_EQ(names().back(), "STEPS");

    // With one source gone, GLIDE moves into the fifteenth place. LIFT still waits unseen, so the
    // state counts 16 sources while 15 names are shown.
    press_cross(1);
    EXPECT_EQ(names().size(), 15u);
    EXPECT_EQ(names().back(), "GLIDE");
    EXPECT_EQ(sources.get_num_slots(), 16);
}

TEST_F(ModStrip, TheValueBarGrowsFromTheLeftOrFromTheCentre) {
    add({"CC", "PB WHEEL"});
    // Renders a block so that the message reaches the source, then ticks the bar by hand. The bar
    // is 200 pixels wide and one high, so the result is the left and right edge of what is drawn,
    // in half percents of the width.
    const auto bar_after = [this](int index, const juce::MidiMessage& message) {
        render(256, juce::MidiBuffer(message));
        auto& bar = mod_item(index).value_bar;
        bar.setSize(200, 1);
        bar.timerCallback();
        const auto image = zent::snapshot(bar);
        juce::RectangleList<int> drawn;
        for (int x = 0; x < 200; ++x)
            if (!image.getPixelAt(x, 0).isTransparent())
                drawn.add(x, 0, 1, 1);
        return std::pair(drawn.getBounds().getX(), drawn.getBounds().getRight());
    };

    // Controller value 32 of 127 is about a quarter, which fills 50 of the 200 pixels from the
    // left.
    EXPECT_EQ(bar_after(1, juce::MidiMessage::controllerEvent(1, 1, 32)), std::pair(0, 50));
    // A pitch wheel value of 0 is the lowest, so the bar reaches from the left edge to the centre
    // at 100.
    EXPECT_EQ(bar_after(2, juce::MidiMessage::pitchWheel(1, 0)), std::pair(0, 100));
    // The mapping curve has 128 steps, so half way up is 95/127 of the width.
    EXPECT_EQ(bar_after(2, juce::MidiMessage::pitchWheel(1, 12288)), std::pair(100, 149));
}

} // namespace
} // namespace zent
