/*
 * Works the complete editor from outside, by clicks, lookups by id, bounds and pixel colours, and
 * checks its tabs, controls, sizes, undo buttons and log. Several tests click through all tabs
 * first, so that each page has been shown before its controls are inspected. The size tests build
 * on 1120 by 800 at scale 1; they change a setting and open the editor again, since the stored
 * scale is applied on opening.
 */
#include "screens/main_tab_uix.h"
#include "support/log_tail.h"
#include "support/screens/editor_rig.h"
#include "support/uikit/pixels.h"
#include "uikit/controls/choice_widget.h"
#include "uikit/controls/svg_buttons.h"
#include "uikit/controls/text_buttons.h"
#include "uikit/sliders/labeled_slider.h"
#include "vocabulary/settings_keys.h"

#include <gmock/gmock.h>

namespace zent {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The editor starts on "tab_timbre", which stands last here, so a walk through the table changes
// the page at every step.
constexpr std::pair<const char*, const char*> TABS[] = {{"act_btn", "tab_env"},
                                                        {"syn_btn", "tab_syn"},
                                                        {"fx_btn", "tab_fx"},
                                                        {"mod_btn", "tab_mod"},
                                                        {"timbre_btn", "tab_timbre"}};

std::pair<int, int> size_of(const juce::Component& component) {
    return {component.getWidth(), component.getHeight()};
}

TEST(Editor, EveryTabShowsOnThePressWithoutFallbackRed) {
    EditorRig rig;
    for (const auto& [button, page] : TABS) {
        SCOPED_TRACE(page);
        rig.window().press(rig.find(button));
        // Checked before the release, because the page has to change on the press.
        EXPECT_EQ(rig.screen<MainTabUix>().current_tab_name(), page);
        rig.window().release();

        for (const auto& [other_button, other_page] : TABS) {
            EXPECT_EQ(rig.find(other_page).isShowing(), other_page == page) << other_page;
            EXPECT_EQ(rig.find<juce::Button>(other_button).getToggleState(), other_page == page) << other_button;
        }
        EXPECT_EQ(count_pixels(rig.picture(), juce::Colour(ColourRegistry::FALLBACK_ARGB)), 0);
        rig.save_picture(page);
    }
}

TEST(Editor, EveryControlIsPlacedAndExplained) {
    EditorRig rig;
    for (const auto& [button, page] : TABS)
        rig.click(button);

    for (const auto* widget : rig.editor().kit.find_all<Layoutable>()) {
        SCOPED_TRACE(widget->id);
        const auto* component = &widget->get_component();
        // Layout items that hold no value, such as plain rows, need neither a size nor a tooltip
        // here.
        if (dynamic_cast<const Syncable*>(component) == nullptr)
            continue;

        EXPECT_FALSE(component->getBounds().isEmpty());
        EXPECT_NE(widget->tooltip, "");
        // Toggles have a second text for their off state, which must be filled in as well.
        if (const auto* symbol = dynamic_cast<const SvgToggleButton*>(component)) {
            EXPECT_NE(symbol->tooltip_off, "");
        } else if (const auto* text = dynamic_cast<const TextToggleButton*>(component)) {
            EXPECT_NE(text->tooltip_off, "");
        }
    }

    for (const auto* button : rig.editor().kit.find_all<SvgToggleButton>()) {
        // A symbol button is bound to a parameter exactly when its id begins with "link_" or
        // contains "_on"; the others must have none.
        const bool is_switch = button->id.startsWith("link_") || button->id.contains("_on");
        EXPECT_EQ(button->get_param() != nullptr, is_switch) << button->id;
    }
}

TEST(Editor, SurvivesTheLayoutBeingAppliedAgain) {
    EditorRig rig;
    rig.click("syn_btn");
    // Screen bounds also reveal a shift of a parent, which the slider's own bounds would hide.
    const auto bounds = rig.find("reso").getScreenBounds();

    rig.editor().layout_reader().apply_to_kit(rig.editor().kit);
    rig.editor().relayout();

    EXPECT_TRUE(rig.find("reso").isShowing());
    EXPECT_EQ(rig.find("reso").getScreenBounds(), bounds);

    // The filter's choice has no name, so it has been made anew.
    EXPECT_THAT(
        rig.editor().kit.find_all<ChoiceWidget>(),
        testing::Contains(testing::Property(&ChoiceWidget::get_param, rig.model.param_registry->get("fil_mode"))));
}

TEST(Editor, LogsFailedLookups) {
    struct Stranger : TarvoUix {};

    EditorRig rig;
    // Starts after the rig, so the lines logged while opening are not among those taken.
    LogTail log;
    // A component with this id exists but is no slider, so the lookup fails on the type. It logs
    // one line, and the failed lookup of the screen below logs two.
    EXPECT_EQ(rig.screen<MainTabUix>().get<LabeledSlider>("undo"), nullptr);
    EXPECT_EQ(rig.screen<MainTabUix>().get_uix<Stranger>(), nullptr);
    EXPECT_THAT(log.take_lines(),
                ElementsAre(HasSubstr("uikit undo failed"), HasSubstr("UixSet failed"), HasSubstr("UixSet failed")));
}

TEST(Editor, NamesTheSelectedSliderWhileItIsInSight) {
    struct Case {
        const char* label;
        const char* name;
        const char* name_when_hidden;
    };

    EditorRig rig;
    // The label is shown in capitals, and a bare "S" gets its group in front. On another page the
    // name is cleared, except for a step, which stays selected.
    for (const auto& each : {Case{"Reso", "RESO", ""}, {"S", "ADSR: S", ""}, {"Step 3", "STEP 3", "STEP 3"}}) {
        auto& slider = rig.find<LabeledSlider>("reso");
        rig.click("syn_btn");
        slider.label.set_text(each.label);
        rig.click("reso");
        rig.editor().update_slider_name();
        EXPECT_EQ(rig.text_of("crt_slider_name"), each.name);

        rig.click("fx_btn");
        rig.editor().update_slider_name();
        EXPECT_EQ(rig.text_of("crt_slider_name"), each.name_when_hidden);
        // Compares with whether the expected name has a first character: "" means deselected and
        // "STEP 3" still selected.
        EXPECT_EQ(slider.is_selected, *each.name_when_hidden != 0);
    }
}

TEST(EditorSize, StartsFromTheDefaultScale) {
    EditorRig rig;
    EXPECT_EQ(size_of(rig.editor()), std::pair(1120, 800));
    std::vector<int> row_heights;
    for (const auto* row : rig.find("main_rows").getChildren())
        row_heights.push_back(row->getHeight());
    // The four rows fill the height exactly: 94 + 675 + 17 + 14 = 800.
    EXPECT_THAT(row_heights, ElementsAre(94, 675, 17, 14));

    rig.processor.settings->setValue(IGNORE_STORED_UI_SIZE, true);
    // 0.7 gives 784 by 560. 0.1 would give 112 by 80 but is held at 280 by 200, a scale of 0.25.
    for (const auto& [scale, width, height] : {std::tuple(0.1, 280, 200), {0.7, 784, 560}}) {
        rig.processor.settings->setValue(DEFAULT_UI_SCALE, scale);
        rig.open();
        EXPECT_EQ(size_of(rig.editor()), std::pair(width, height));
        EXPECT_EQ(rig.find("ogl_master").getBounds(), rig.editor().getLocalBounds());
    }
}

// A window as high as the display has its title bar or its bottom off the screen.
TEST(EditorSize, NoScaleMakesItLargerThanTheDisplay) {
    EditorRig rig;
    const auto area = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    // Leaves 24 pixels of height for a title bar, and also demands that the room is used, up to 2
    // pixels. On an area of 1920 by 1080 the height may be at most 1056 and must be at least
    // min(1054, 1369) = 1054.
    const auto expect_fitting = [&](const char* what) {
        const auto [width, height] = size_of(rig.editor());
        EXPECT_LE(width, area.getWidth()) << what;
        EXPECT_LE(height, area.getHeight() - 24) << what;
        EXPECT_GE(height, std::min(area.getHeight() - 26, static_cast<int>(area.getWidth() / 1.4f) - 2)) << what;
        EXPECT_NEAR(static_cast<float>(width) / static_cast<float>(height), 1.4f, 0.01f) << what;
    };
    // This scale alone would make the editor as high as the whole area, with no room for a title
    // bar.
    rig.editor().set_fitting_ui_scale(static_cast<float>(area.getHeight()) / PluginUi::BASE_HEIGHT);
    expect_fitting("the display's height");

    rig.processor.settings->setValue(IGNORE_STORED_UI_SIZE, true);
    rig.processor.settings->setValue(DEFAULT_UI_SCALE, 9.0);
    rig.open();
    expect_fitting("a stored scale");
}

TEST(EditorSize, OnlyTheUsersResizingIsRemembered) {
    EditorRig rig;
    auto& settings = *rig.processor.settings;
    rig.editor().setSize(700, 500);
    EXPECT_FALSE(settings.containsKey(DEFAULT_UI_SCALE));

    settings.setValue(REMEMBER_UI_DIMENSIONS, true);
    // Opening sets a size too, and that must not be stored as if the user had chosen it.
    rig.open();
    EXPECT_FALSE(settings.containsKey(DEFAULT_UI_SCALE));

    rig.editor().setSize(1400, 1000);
    // 1400 / 1120 = 1.25. The value is read through a second processor, so it must have left the
    // first one's memory.
    EXPECT_EQ(ProcessorRig().processor.settings->getDoubleValue(DEFAULT_UI_SCALE), 1.25);
}

TEST(Editor, ReopensWithItsHeightTabAndLane) {
    EditorRig rig;
    EXPECT_TRUE(rig.find("tab_timbre").isShowing());
    // The lane is kept in the model and not in the editor, which is how it survives the reopening.
    rig.model.ui_state.lane.set(3);
    rig.click("syn_btn");
    rig.editor().setSize(840, 600);

    rig.open();
    EXPECT_EQ(size_of(rig.editor()), std::pair(840, 600));
    EXPECT_TRUE(rig.find("tab_syn").isShowing());
    EXPECT_EQ(rig.model.ui_state.lane.get(), 3);
}

TEST(Editor, OpeningAndClosingIsNoEdit) {
    EditorRig rig(EditorRig::Closed{});
    // Taken before any editor exists, so it also catches changes made by the opening itself.
    const auto before = rig.snapshot();
    rig.open();
    EXPECT_EQ(rig.processor.open_editors, 1);
    for (const auto& [button, page] : TABS)
        rig.click(button);
    rig.close();

    EXPECT_EQ(rig.processor.open_editors, 0);
    EXPECT_TRUE(rig.snapshot().isEquivalentTo(before));
    EXPECT_FALSE(rig.undo_manager.canUndo());
    EXPECT_FALSE(rig.state.is_dirty());
}

TEST(UndoButtons, TakeOneStepOnThePressAndFollowTheHistory) {
    EditorRig rig;
    const auto enabled = [&] {
        // The buttons follow the history through messages, so these are delivered before the state
        // is read.
        pump_messages();
        return std::pair(rig.find("undo").isEnabled(), rig.find("redo").isEnabled());
    };
    EXPECT_EQ(enabled(), std::pair(false, false));
    rig.click("undo");
    rig.click("redo");
    // This text is part of both "undo: " and "redo: ", so one search rules out either step.
    EXPECT_FALSE(rig.logged().contains("do: "));

    for (const auto& [name, value] : {std::pair("first", 0.25f), {"second", 0.5f}}) {
        rig.undo_manager.begin_transaction(name);
        rig.set("dirt", value);
    }
    rig.window().press(rig.find("undo"));
    // The step is taken while the button is still held. The release must not take another, which
    // would leave nothing to undo and fail the check for both buttons below.
    EXPECT_EQ(rig.get("dirt"), 0.25f);
    EXPECT_TRUE(rig.logged().contains("undo: second"));
    rig.window().release();
    EXPECT_EQ(enabled(), std::pair(true, true));

    rig.click("redo");
    EXPECT_EQ(rig.get("dirt"), 0.5f);
    EXPECT_TRUE(rig.logged().contains("redo: second"));
    EXPECT_EQ(enabled(), std::pair(true, false));
}

TEST(Editor, EverySliderAndChoiceIsBound) {
    EditorRig rig;
    for (const auto& [button, page] : TABS)
        rig.click(button);
    for (const auto* slider : rig.editor().kit.find_all<LabeledSlider>())
        EXPECT_NE(slider->get_param(), nullptr) << slider->id;
    for (const auto* choice : rig.editor().kit.find_all<ChoiceWidget>())
        EXPECT_NE(choice->get_param(), nullptr) << choice->id;
}

TEST(Editor, LogsNoLayoutErrorAndNoFailedLookup) {
    EditorRig rig;
    for (const auto& [button, page] : TABS)
        rig.click(button);
    // Applies the layout once more with all pages shown, so errors from a second pass are
    // collected as well.
    rig.editor().layout_reader().apply_to_kit(rig.editor().kit);
    rig.editor().relayout();
    EXPECT_EQ(rig.ui_errors(), juce::String());
}

} // namespace
} // namespace zent
