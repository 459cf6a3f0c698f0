/*
 * Drives the effects strip with simulated mouse input and compares three things: what the rack
 * holds, what the strip and its page show, and what is heard. The fixture brings the strip up; the
 * tests then fill the rack through add() or the plus menu and click, drag or remove effects.
 * Effects are addressed by slot position, counted from 0, and a reorder or a removal shifts the
 * positions, so the order of steps inside a test matters. The last test sends a saved state to a
 * second processor and measures the delay there.
 */
#include "core/tree_helpers.h"
#include "params/param_registry.h"
#include "params/plugin_param.h"
#include "storage/locations.h"
#include "support/screens/strips_rig.h"
#include "support/uikit/menus.h"
#include "support/uikit/pixels.h"
#include "uikit/sliders/labeled_slider.h"
#include "widgets/sub_preset_menu.h"

#include <gmock/gmock.h>

namespace zent {
namespace {

using testing::ElementsAre;

struct FxStrip : testing::Test, StripsRig {
    // The rig is a base class and so is complete before this body runs, which is why the click
    // finds an editor.
    FxStrip() { click("fx_btn"); }

    // Changes made through this reference bypass the mouse and the menus, so a test can alter the
    // rack while a menu is open.
    FxStripState& rack = *model.fx_strip;

    void add(std::initializer_list<const char*> types) {
        for (const auto* type : types)
            rack.add_fx(type);
    }

    // Reads the labels of visible items only, so the result is what the user sees and not what the
    // rack stores.
    std::vector<juce::String> names() {
        std::vector<juce::String> shown;
        for (auto* item : fx_strip().get_items<FxWidget>())
            if (item->isVisible())
                shown.push_back(find<TextLabel>("fx_name", item).text);
        return shown;
    }

    // The id is looked up in the tree of the slot, so two effects of one type give two different
    // parameters. The position counts at the time of the call; look the parameter up again after a
    // reorder or a removal.
    std::shared_ptr<PluginParam> param(int position, const juce::String& id) {
        return model.param_registry->get_dyn_param(rack.get_fx_tree(position), id);
    }

    juce::String colour_of(const char* id, juce::Component* parent = nullptr) {
        return find<TextLabel>(id, parent).text_clr.name;
    }

    /// Moves a slider or a switch of the page with the mouse, to another value.
    void operate(const juce::String& id) {
        // A slider above the middle goes 70 pixels down and any other 70 up, so that there is room
        // to move: at 1.0 the drag is {0, 70}, at exactly 0.5 it is {0, -70}. Whatever is not a
        // LabeledSlider is clicked.
        if (auto* slider = dynamic_cast<LabeledSlider*>(&find(id, fx_page())))
            window().drag(slider->slider, {0, slider->get_param()->get_value01() > 0.5f ? 70 : -70});
        else
            window().click(find(id, fx_page()));
        pump_messages();
    }
};

// The first id finds the control and the second the value that it must move. They often differ, as
// with "space" and "type" on the CLOUDS page.
struct Page {
    const char* type;
    std::vector<std::pair<const char*, const char*>> controls; ///< Widget and parameter.
};

// clang-format off
const Page PAGES[] = {
    {"REVERB",  {{"dry_wet", "fx_dry_wet"}, {"size", "rev_size"}, {"width", "rev_width"}, {"damp", "rev_damp"}}},
    {"CLOUDS",  {{"dry_wet", "fx_dry_wet"}, {"size", "size"}, {"space", "type"}, {"lush", "lush"}, {"early", "early"}}},
    {"SHIMMER", {{"dry_wet", "fx_dry_wet"}, {"size", "shimmer_size01"}, {"cutoff", "shimmer_cutoff"},
                 {"reso", "shimmer_reso01"}, {"pitch", "shimmer_pitch"}}},
    {"DELAY",   {{"dry_wet", "fx_dry_wet"}, {"delay_time", "delay_time"}, {"delay_hp", "delay_hp"},
                 {"delay_lp", "delay_lp"}, {"fb", "fb"}, {"delay_sync", "delay_sync"}, {"delay_pp", "delay_pp"}}},
    {"PHASER",  {{"dry_wet", "phaser_wet"}, {"cen_freq", "phaser_cen_freq"}, {"lfo_rate", "phaser_lfo_rate"},
                 {"lfo_depth", "phaser_lfo_depth"}, {"fb", "phaser_fb_amt"}}},
    {"CHORUS",  {{"dry_wet", "fx_dry_wet"}, {"depth", "chorus_depth"}, {"speed", "chorus_speed"}, {"fb", "chorus_fb"},
                 {"thick", "chorus_nbr"}}},
};
// clang-format on

TEST_F(FxStrip, EachControlMovesItsOwnEffectAndASubPresetCarriesThemOver) {
    // This store is local to the test, so a preset added to it reaches the burger menu by way of
    // the file.
    SubPresetStore presets(user_data_dir().getChildFile("user_sub_presets.txt"));

    for (const auto& [type, controls] : PAGES) {
        SCOPED_TRACE(type);
        // Comparing with the errors from before the add puts a failure down to the type that
        // caused it, and not to each later type as well.
        const auto errors_before = ui_errors();
        // The page shown is that of the second effect, in slot 1. Slot 0 stays untouched and shows
        // whether a control also writes to another effect with the same parameter ids.
        add({type, type});
        EXPECT_EQ(ui_errors(), errors_before);

        SubPreset preset{type, "MINE", {}, {}};
        for (const auto& [id, key] : controls) {
            const float initial = param(1, key)->get_value01();
            operate(id);
            EXPECT_NE(param(1, key)->get_value01(), initial) << id;
            EXPECT_EQ(param(0, key)->get_value01(), initial) << id;
            // The preset is keyed by widget id, not by parameter id, and holds the unmodulated
            // value instead of the 0 to 1 value. Both lists grow together, one value for each id.
            preset.ids.add(id);
            preset.values.add(param(1, key)->get_unmodulated_value());
        }

        ASSERT_TRUE(presets.add(preset).wasOk());
        // Selecting slot 0 first makes its page the one whose burger menu applies the preset, so
        // the values of slot 1 must arrive in slot 0.
        window().click(fx_name(0));
        window().click(find("burger", fx_page()));
        choose_from_menu("MINE");
        for (const auto& [id, key] : controls)
            EXPECT_NEAR(param(0, key)->get_value01(), param(1, key)->get_value01(), 1e-4f) << id;

        // The higher slot goes first, so the position of the other does not shift. An empty rack
        // still has a page.
        rack.remove_fx_at(1);
        rack.remove_fx_at(0);
        ASSERT_NE(fx_page(), nullptr);
        EXPECT_EQ(fx_page()->getName(), "NOFX");
    }
}

TEST_F(FxStrip, TheMenuFillsTheRackAndEveryPageShowsWithoutFallbackRed) {
    for (const auto& page : PAGES) {
        window().click(fx_strip().plus_button);
        // The menu is compared before each choice, so a type must stay on offer after it has been
        // used.
        EXPECT_EQ(menu_texts().joinIntoString(" "), "REVERB CLOUDS SHIMMER DELAY PHASER CHORUS");
        choose_from_menu(page.type);
        EXPECT_EQ(find<TextLabel>("fx_label", fx_page()).text, page.type);
    }
    EXPECT_FALSE(fx_strip().plus_button.isVisible());

    // A second set of effects has no slots, and waits.
    fill_strips();
    rack.toggle_chained(2);
    for (int index = 0; index < 6; ++index) {
        window().click(fx_name(index));
        // The effects were chosen in the order of PAGES, so the slot index also serves as the
        // index into PAGES for the picture's name.
        EXPECT_EQ(fx_page()->getName(), rack.get_slot_info(index).object_id);
        EXPECT_EQ(count_pixels(picture(), juce::Colour(ColourRegistry::FALLBACK_ARGB)), 0);
        save_picture(juce::String("fx_") + PAGES[index].type);
    }
    rack.remove_fx_at(0);
    // The other five move up by one slot, and a waiting REVERB takes the last.
    EXPECT_THAT(names(), ElementsAre("CLOUDS", "SHIMMER", "DELAY", "PHASER", "CHORUS", "REVERB"));
}

TEST_F(FxStrip, ADragMovesTheEffectAndItsSelectionButNotTheRouting) {
    add({"REVERB", "DELAY", "CHORUS"});
    // The pointer turns null if the page is deleted, so the comparison after the drag also fails
    // for a page that was built anew.
    const juce::Component::SafePointer chorus_page(fx_page());
    window().click(find("down_symb", &fx_item(0)));
    window().click(find("input", &fx_item(1)));

    window().drag_and_drop(fx_name(2), fx_name(1));
    EXPECT_THAT(names(), ElementsAre("REVERB", "CHORUS", "DELAY"));
    EXPECT_EQ(fx_page(), chorus_page.getComponent());
    EXPECT_EQ(colour_of("fx_name", &fx_item(1)), "fx_sel_clr");
    // The input mark was set while DELAY was in slot 1. It stays with the slot, which now holds
    // CHORUS, and does not follow DELAY to slot 2.
    EXPECT_EQ(find<TextLabel>("input", &fx_item(1)).text, "2");
    EXPECT_FALSE(find("input", &fx_item(2)).isVisible());

    // Dropped where it was, it gets its symbols back and adds no undo step.
    window().drag(fx_name(0), {20, 0});
    EXPECT_TRUE(find("input", &fx_item(0)).isVisible());
    // Had the second drag added a step, the undo would take back that one and leave CHORUS in slot
    // 1.
    EXPECT_EQ(undo_manager.getUndoDescription(), "reorder fx");
    undo_manager.undo();
    EXPECT_THAT(names(), ElementsAre("REVERB", "DELAY", "CHORUS"));

    window().click(find("out_symb", &fx_item(0)));
    EXPECT_TRUE(rack.is_chained(0));
}

TEST_F(FxStrip, AutomationOfTheRackSwitchCancelsADrag) {
    add({"REVERB", "DELAY", "CHORUS"});
    window().press(fx_name(2));
    window().move_to(fx_name(0));
    set("fx_rack_on", 0.0f);
    // The button is still down when the rack goes off. Neither this movement nor the release may
    // take the drag up again, or CHORUS would land in slot 0.
    window().move_by({0, 3});
    window().release();
    EXPECT_THAT(names(), ElementsAre("REVERB", "DELAY", "CHORUS"));
    EXPECT_EQ(rack.get_slot_info(2).type, "CHORUS");
}

TEST_F(FxStrip, RemoveTakesTheEffectThatWasClicked) {
    add({"REVERB", "DELAY", "CHORUS", "PHASER"});
    window().right_click(fx_name(1));
    // The right click opens the menu without selecting: PHASER in slot 3, added last, stays
    // selected.
    EXPECT_EQ(model.ui_state.fx_slot.get(), 3);
    // With the menu open, DELAY moves from slot 1 to slot 2 and CHORUS takes its place. A command
    // that remembered only the position would remove CHORUS.
    rack.reorder_fx(1, 2);
    choose_from_menu("REMOVE");
    EXPECT_THAT(names(), ElementsAre("REVERB", "CHORUS", "PHASER"));
    EXPECT_EQ(fx_page()->getName(), rack.get_slot_info(0).object_id);

    window().right_click(fx_name(0));
    // The clicked effect is gone before the command runs, so REMOVE must do nothing and spare
    // CHORUS, which has moved into slot 0.
    rack.remove_fx_at(0);
    choose_from_menu("REMOVE");
    EXPECT_THAT(names(), ElementsAre("CHORUS", "PHASER"));
}

TEST_F(FxStrip, LabelsAndPagesFollowTheSwitchesAndTheBuses) {
    const auto labels = [this] {
        return colour_of("fx_rack_label") + " " + colour_of("lb_out_1") + " " + colour_of("lb_pan_2");
    };
    EXPECT_EQ(labels(), "shade6 shade5 shade3");

    add({"SHIMMER"});
    EXPECT_TRUE(fx_page()->isEnabled());
    window().click(find("inp_symb", &fx_item(0)));
    // The click on the input symbol swaps the two bus labels: lb_out_1 falls from shade5 to shade3
    // and lb_pan_2 rises from shade3 to shade5.
    EXPECT_EQ(labels(), "shade6 shade3 shade5");

    click("fx_rack_on");
    EXPECT_EQ(labels(), "shade3 shade3 shade3");
    EXPECT_FALSE(fx_page()->isEnabled());
    EXPECT_EQ(colour_of("fx_name", &fx_item(0)), "fx_sel_off_clr");
    rack.toggle_input(0);
    EXPECT_EQ(labels(), "shade3 shade5 shade3");

    // The rack is switched on again first, so the off colours below can only come from the
    // effect's own switch.
    click("fx_rack_on");
    operate("is_on");
    EXPECT_EQ(colour_of("fx_label", fx_page()), "fx_label_off_clr");
    EXPECT_EQ(colour_of("fx_name", &fx_item(0)), "fx_sel_off_clr");
    undo_manager.undo();
    pump_messages();
    EXPECT_EQ(colour_of("fx_label", fx_page()), "fx_label_on_clr");
    EXPECT_EQ(colour_of("fx_name", &fx_item(0)), "fx_sel_clr");
}

/// The first sample that sounds after a note, in a new instance that has loaded the state.
int onset_in_new_instance(const juce::MemoryBlock& bytes) {
    // In a second processor, only the saved bytes can carry the setting over.
    ProcessorRig other;
    other.load(bytes);
    EXPECT_TRUE(pump_until([&] { return other.model.count_lane_jobs() == 0; }));
    pump_messages();
    other.render(48000);

    const auto audio = other.render(9600, juce::MidiBuffer(juce::MidiMessage::noteOn(2, 69, 1.0f)));
    const std::span left(audio.getReadPointer(0), 9600);
    // If no sample exceeds the threshold, the search ends at the end of the block and the result
    // is 9600.
    return static_cast<int>(std::ranges::find_if(left, [](float x) { return std::abs(x) > 1e-7f; }) - left.begin());
}

TEST_F(FxStrip, ADelaySetOnItsPageIsHeardInANewInstance) {
    load_noise();
    // Measured before the effect is added, so that any onset time of the synth itself cancels out
    // in the difference.
    const int dry_onset = onset_in_new_instance(save());

    add({"DELAY"});
    auto& time = find<LabeledSlider>("delay_time", fx_page());
    window().press(time.slider);
    window().move_by({0, 20});
    EXPECT_EQ(time.label.text, juce::String(juce::roundToInt(time.get_param()->get_unmodulated_value())));
    // A drag in pixels would hardly hit 100 exactly, so the value is converted to 0 to 1 and then
    // to the slider's own scale. The synchronous notification sets the parameter before the
    // release.
    time.slider.setValue(time.slider.proportionOfLengthToValue(time.get_param()->value->to01(100.0f)),
                         juce::sendNotificationSync);
    window().release();
    EXPECT_EQ(time.label.text, "TIME");
    // The long drag takes the mix to its top. With dry signal left in it, the onset would not
    // move.
    window().drag(find<LabeledSlider>("dry_wet", fx_page()).slider, {0, -400});
    operate("delay_pp");

    // 100 ms at 48 kHz are 4800 samples.
    EXPECT_NEAR(onset_in_new_instance(save()) - dry_onset, 4800, 2);
}

} // namespace
} // namespace zent
