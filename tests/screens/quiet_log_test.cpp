#include "effects/fx_strip_state.h"
#include "storage/locations.h"
#include "support/paths.h"
#include "support/screens/source_page_rig.h"
#include "support/uikit/menus.h"
#include "widgets/sub_preset_menu.h"

#include <gtest/gtest.h>

namespace zent {
namespace {

/// The factory content that ships, from before the instance is made.
struct ShippedFactoryContent {
    ShippedFactoryContent() { set_factory_data_dir(source_file("resources/factory")); }
    ~ShippedFactoryContent() { set_factory_data_dir({}); }
};

// What a new user meets first.
struct QuietLog : testing::Test, ShippedFactoryContent, SourcePageRig {
    /// The lines that say ERROR since the last call. The log lies in the rig's own home folder, so it holds this
    /// test's lines only.
    std::string new_errors() {
        const auto lines = juce::StringArray::fromLines(LogFile::location().loadFileAsString());
        juce::StringArray errors;
        for (int index = std::exchange(lines_seen, lines.size()); index < lines.size(); ++index)
            if (lines[index].contains("ERROR"))
                errors.add(lines[index].fromFirstOccurrenceOf("] ", false, false));
        return errors.joinIntoString("\n").toStdString();
    }

    /// Gives the user a copy of each factory sub-preset of the page, under a name of its own.
    static void copy_to_user_library(const juce::String& page) {
        SubPresetStore user(user_sub_presets_file());
        for (auto preset : SubPresetStore(factory_sub_presets_file()).get_presets(page)) {
            preset.preset_name = "MY " + preset.preset_name;
            ASSERT_TRUE(user.add(preset).wasOk()) << page;
        }
    }

    /// Opens the page's sub-preset menu with its burger button, and chooses each factory and user sub-preset in turn.
    void apply_each(const juce::String& page, const std::function<juce::Component&()>& burger) {
        copy_to_user_library(page);
        auto presets = SubPresetStore(factory_sub_presets_file()).get_presets(page);
        const auto own = SubPresetStore(user_sub_presets_file()).get_presets(page);
        ASSERT_FALSE(presets.isEmpty() || own.isEmpty()) << page;
        presets.addArray(own);
        for (const auto& preset : presets) {
            window().click(burger());
            choose_from_menu(preset.preset_name);
            pump_messages();
            EXPECT_EQ(new_errors(), "") << page << "::" << preset.preset_name;
        }
    }

    int lines_seen = 0;
};

TEST_F(QuietLog, AFreshInstanceAndEverySubPresetWriteNoError) {
    ASSERT_TRUE(pump_until([this] { return model.count_lane_jobs() == 0; }));
    pump_messages();
    EXPECT_EQ(new_errors(), "") << "at a fresh start";

    apply_each("GRAINS", [this]() -> juce::Component& { return find("grain_burger"); });

    show(0);
    apply_each("ADSR", [this]() -> juce::Component& { return on_page("burger"); });

    click("fx_btn");
    while (model.fx_strip->get_fx_tree(0).isValid())
        model.fx_strip->remove_fx_at(0);
    for (const auto& type : {"DELAY", "PHASER", "CLOUDS", "CHORUS", "REVERB", "SHIMMER"}) {
        model.fx_strip->add_fx(type);
        pump_messages();
        window().click(fx_name(0));
        ASSERT_EQ(find<TextLabel>("fx_label", fx_page()).text, type);
        apply_each(type, [this]() -> juce::Component& { return find("burger", fx_page()); });
        model.fx_strip->remove_fx_at(0);
        pump_messages();
    }
}

} // namespace
} // namespace zent
