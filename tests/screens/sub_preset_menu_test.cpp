/*
 * Drives the sub-preset menu through a complete editor: names, clicks and keys go in, and linked
 * parameters, popups, messages and files are checked. The fixture puts the factory library into
 * the rig's directory before it opens the editor, and its helpers build on one another, from
 * choosing a menu item to a finished save. Tests that compare parameter values first bind the
 * page's controls, since the menu acts through them. The last test needs no editor and checks the
 * factory list in the source tree.
 */
#include "params/param_registry.h"
#include "storage/locations.h"
#include "support/paths.h"
#include "support/screens/editor_rig.h"
#include "support/uikit/menus.h"
#include "uikit/controls/text_label.h"
#include "uikit/sync/syncable.h"
#include "widgets/sub_preset_menu.h"

#include <gtest/gtest.h>

namespace zent {
namespace {

struct SubPresetMenuTest : testing::Test, EditorRig {
    // The rig starts closed because the factory directory has to be set before the editor is
    // built.
    SubPresetMenuTest() : EditorRig(Closed{}) {
        set_factory_data_dir(dir.getChildFile("factory"));
        open();
    }
    // The directory is set through a free function and would outlast the fixture, so it is reset
    // for the tests that follow.
    ~SubPresetMenuTest() override { set_factory_data_dir({}); }

    void choose(const juce::String& item) {
        click("grain_burger");
        choose_from_menu(item);
    }

    // Leaves the dialog open with the name typed in, so the caller decides how it ends. A missing
    // dialog throws, because ASSERT macros can't be used in a function that returns a value.
    juce::AlertWindow& ask_to_save(const juce::String& name) {
        choose("SAVE SUB-PRESET AS ...");
        auto* dialog = dynamic_cast<juce::AlertWindow*>(juce::Component::getCurrentlyModalComponent());
        if (dialog == nullptr)
            throw std::runtime_error("no dialog");
        dialog->getTextEditor("preset_name")->setText(name);
        return *dialog;
    }

    // Waits until the popup count is zero, as the window closes through messages. A failed wait
    // ends this helper but not the calling test.
    void save_as(const juce::String& name, const juce::String& button = "OK") {
        ask_to_save(name).triggerButtonClick(button);
        ASSERT_TRUE(pump_until([&] { return editor().popups.count_open() == 0; }));
    }

    /// The page's controls on the linked parameters.
    std::vector<std::shared_ptr<PluginParam>> bind_grain_controls() {
        std::vector<std::shared_ptr<PluginParam>> params;
        for (const auto& id : sub_preset_pages().front().control_ids) {
            // The result follows the order of control_ids, which lets a test pick a parameter by
            // its index.
            params.push_back(model.param_registry->get("linked_" + id));
            find<Syncable>(id).sync_to(params.back(), &undo_manager);
        }
        return params;
    }
};

TEST_F(SubPresetMenuTest, SavesTheGrainControlsAndRestoresThemInOneStep) {
    const auto params = bind_grain_controls();
    ASSERT_EQ(params.size(), 7u);
    const auto set_all = [&](float value01) {
        // Opens a step of its own, so that undoing the menu choice later stops at these values.
        undo_manager.begin_transaction("set");
        for (const auto& param : params)
            param->value->set_value01_now(value01);
    };

    set_all(1.0f);
    save_as("my.echo, 2");
    set_all(0.0f);
    // The full stop and comma are dropped and the letters raised: "my.echo, 2" is listed as
    // "MYECHO 2".
    choose("MYECHO 2");
    for (const auto& param : params)
        EXPECT_NEAR(param->get_value01(), 1.0f, 1e-4f) << param->value->get_id();

    undo_manager.undo();
    EXPECT_EQ(undo_manager.getRedoDescription(), "Set from preset GRAINS::MYECHO 2");
    pump_messages();
    for (const auto& param : params)
        EXPECT_NEAR(param->get_value01(), 0.0f, 1e-4f) << param->value->get_id();
}

TEST_F(SubPresetMenuTest, ListsBothLibrariesAndResetsWhatAnEntryOmits) {
    const auto params = bind_grain_controls();
    // Both values lie far above their ranges, so grain_size has to end at 1.0. The cutoff entry is
    // no control of this page and must have no effect.
    const SubPreset sparse{"GRAINS", "SPARSE", {"grain_size", "cutoff"}, {1e9, 1e9}};
    ASSERT_TRUE(SubPresetStore(factory_sub_presets_file()).add(sparse).wasOk());
    // Saving under a name already in use adds a second entry instead of replacing the first.
    save_as("twice");
    save_as("twice");
    ASSERT_TRUE(user_data_dir().getChildFile("developer").create());

    // Moved away first, so that the return to the default, for a control that SPARSE omits, can be
    // seen.
    params[1]->value->set_value01_now(1.0f);
    set("cutoff", 500.0f);
    click("grain_burger");
    EXPECT_EQ(menu_texts().joinIntoString("|"), "SAVE IN FACTORY LIB|SAVE SUB-PRESET AS ...|SPARSE|TWICE|TWICE");
    choose_from_menu("SPARSE");
    EXPECT_NEAR(params[0]->get_value01(), 1.0f, 1e-4f);
    EXPECT_NEAR(params[1]->get_value01(), params[1]->value->get_default_value01(), 1e-4f);
    EXPECT_NEAR(get("cutoff"), 500.0f, 1.0f);
}

TEST_F(SubPresetMenuTest, OnlyOkSaves) {
    bind_grain_controls();
    save_as("cancelled", "CANCEL");
    save_as("");

    // The call goes through Component, where keyPressed is public.
    static_cast<juce::Component&>(ask_to_save("escaped")).keyPressed(juce::KeyPress(juce::KeyPress::escapeKey));
    ASSERT_TRUE(pump_until([&] { return editor().popups.count_open() == 0; }));

    // The result 1 stands for OK, but the modal callback arrives by message. The editor is gone by
    // then, and the late callback must neither save nor leave a modal window behind.
    ask_to_save("too late").exitModalState(1);
    close();
    pump_messages();
    EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr);
    EXPECT_FALSE(user_sub_presets_file().exists());
}

TEST_F(SubPresetMenuTest, TheDialogDoesNotInheritTheOutlineOfAnEarlierWindow) {
    // The default look and feel is shared by the whole process, so the dialog has to set its own
    // outline colour to escape the red.
    juce::LookAndFeel::getDefaultLookAndFeel().setColour(juce::ComboBox::outlineColourId, juce::Colours::red);
    EXPECT_EQ(ask_to_save("name").findColour(juce::ComboBox::outlineColourId), NamedColour("shade3").get());
}

TEST_F(SubPresetMenuTest, AFailedSaveShowsARedMessage) {
    bind_grain_controls();
    ASSERT_TRUE(user_sub_presets_file().create() && user_sub_presets_file().replaceWithText("[damaged"));
    save_as("lost");
    ASSERT_TRUE(pump_until([&] { return text_of("user_message").contains("not saved"); }));
    EXPECT_EQ(find<TextLabel>("user_message").text_clr.name, "dialog_red");
}

TEST(FactorySubPresets, EveryPageHasAtLeastThreeThatSetAllItsControls) {
    SubPresetStore store(source_file("resources/factory/factory_sub_presets.txt"));
    for (const auto& page : sub_preset_pages()) {
        const auto presets = store.get_presets(page.name);
        EXPECT_GE(presets.size(), 3) << page.name;
        // A preset that omits a control is usable, as SPARSE shows, but one in the factory list
        // has to name the page's full set.
        for (const auto& preset : presets)
            EXPECT_TRUE(preset.is_valid() && preset.ids == page.control_ids) << preset.preset_name;
    }
}

} // namespace
} // namespace zent
