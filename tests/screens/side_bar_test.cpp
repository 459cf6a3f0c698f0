/*
 * Drives the patch browser through a simulated window and checks what a user would see. A test
 * writes patch files and registers packs before open(), then clicks, types or drags by row index
 * and compares the list, the settings or the loaded state. Row indexes refer to the list as
 * filtered at that moment. Effects that arrive as messages need pump_messages() before they are
 * checked.
 */
#include "patches/patch_display_cache.h"
#include "support/screens/browser_rig.h"
#include "uikit/controls/text_buttons.h"
#include "vocabulary/settings_keys.h"
#include "widgets/displays/lane_thumbnail.h"
#include "widgets/side_bar/patch_thumbnail.h"

#include <gmock/gmock.h>

namespace zent {
namespace {

using testing::HasSubstr;

struct Browser : testing::Test, BrowserRig {
    void choose_for_row(std::size_t index, const juce::String& text) {
        window().right_click(row(index));
        choose_from_menu(text);
        pump_messages();
    }

    void click_star(std::size_t index) { window().click({row(index), row(index).get_star_area().getCentre().toInt()}); }

    bool is_dragging() { return find<juce::DragAndDropContainer>("ogl_master").isDragAndDropActive(); }
};

// Two listed patches of the same name get a suffix, others get none. The suffix follows the
// filtered list: once the user's patches are hidden, the pack's Pad stands alone and is listed as
// plain PAD.
TEST_F(Browser, SearchAndFiltersNarrowTheListAndSurviveReopening) {
    write_patch(user_dir, "Bass");
    write_patch(user_dir, "Pad");
    const auto pack = make_pack("Strings");
    write_patch(pack, "Pad");
    write_patch(pack, "Viola");
    model.register_pack(pack);
    open();
    EXPECT_EQ(listed(), "BASS,PAD [U],PAD [S],VIOLA");

    // Checks the list on both sides of a second open(), because a filter has to hold in a reopened
    // browser too.
    const auto expect_kept = [&](const char* names) {
        EXPECT_EQ(listed(), names);
        open();
        EXPECT_EQ(listed(), names);
    };
    for (const auto& [button, names] : {std::pair{"u_filter", "PAD,VIOLA"}, std::pair{"P_filter_0", "BASS,PAD"}}) {
        click(button);
        expect_kept(names);
        click(button);
    }

    click_star(3);
    click("fav_search_fil");
    expect_kept("VIOLA");
    // With the filter on, VIOLA has moved from row 3 to row 0, so this click takes its star away
    // and the list empties at once.
    click_star(0);
    EXPECT_EQ(listed(), "");
    click("fav_search_fil");

    click("search");
    window().type("ad");
    expect_kept("PAD [U],PAD [S]");
    EXPECT_EQ(text_of("search"), "AD");
    EXPECT_EQ(ui_errors(), "");
}

TEST_F(Browser, TheFiltersShowWhatTheListFollowsAfterEscapeAndRightClicks) {
    write_patch(user_dir, "Bass");
    const auto pack = make_pack("Strings");
    write_patch(pack, "Pad");
    model.register_pack(pack);
    open();

    click("search");
    window().type("ad");
    EXPECT_EQ(listed(), "PAD");
    window().press_key(juce::KeyPress::escapeKey);
    pump_messages();
    EXPECT_EQ(text_of("search"), "");
    EXPECT_EQ(listed(), "BASS,PAD");

    // A right click opens a menu without toggling the button. The loop ends on P_filter_0, so that
    // pack's menu is the one open for the choice below.
    for (const char* id : {"u_filter", "P_filter_0"}) {
        window().right_click(find(id));
        EXPECT_TRUE(find<juce::Button>(id).getToggleState()) << id;
    }
    choose_from_menu("UNREGISTER PACK");
    EXPECT_EQ(listed(), "BASS");
}

TEST_F(Browser, AClickOpensAnEntryAndADoubleClickLoadsIt) {
    for (const char* name : {"Glass choir", "Slow strings", "Warm bass"}) {
        fill_lanes(juce::String(name).length());
        write_patch(user_dir, name);
    }
    write_junk(user_dir, "Wrecked");
    open();
    window().click(row(1));
    save_picture("side_bar");

    side_bar().setSize(side_bar().getWidth(), 600);
    // An entry is 60 pixels high when closed and 150 when open, so row 1 ends at 210. The second
    // pass checks the list after the click on search_symb, where the entry must still be open with
    // a single child.
    for (const bool rebuilt : {false, true}) {
        EXPECT_EQ(row(0).getBottom(), 60) << rebuilt;
        EXPECT_EQ(row(1).getBottom(), 60 + 150) << rebuilt;
        EXPECT_EQ(row(1).getNumChildComponents(), 1) << rebuilt;
        click("search_symb");
    }
    // Near the top left corner the click lands in the 60 pixels that a closed entry also has, not
    // on the details below.
    window().click({row(1), {5, 5}});
    click("search_symb");
    EXPECT_EQ(row(1).getBottom(), 120);

    // Thumbnails are made on painting, so without this picture row 3 would not yet be known as
    // incomplete.
    picture();
    window().double_click(row(3));
    window().right_click(row(3));
    EXPECT_TRUE(row(3).is_incomplete() && !row(3).is_open() && !is_menu_open());

    window().double_click(row(0));
    pump_messages();
    EXPECT_EQ(state.get_patch_name(), "Glass choir");

    // Closing before the messages are pumped drops the load that is still waiting, so the name
    // stays that of the earlier patch.
    window().double_click(row(2));
    close();
    pump_messages();
    EXPECT_EQ(state.get_patch_name(), "Glass choir");
}

TEST_F(Browser, ADragStartsAfterFourPixels) {
    write_patch(user_dir, "Pad");
    open();
    // Distances add up from the press: after 4 pixels there is no drag yet, the fifth starts it.
    window().press({row(0), {5, 5}});
    window().move_by({4, 0});
    EXPECT_FALSE(is_dragging());
    window().move_by({1, 0});
    EXPECT_TRUE(is_dragging());
    window().release();
}

TEST_F(Browser, LanesThatCannotBeReadAreBlank) {
    const auto whole = write_patch(dir, "Whole");
    const auto tree = snapshot();
    lanes_node(tree).removeProperty(lane_property(ids::TARVO_LANE_ENVS, 3), nullptr);
    const auto partial = dir.getChildFile("Partial.tarvo");
    tree.writeToStream(*partial.createOutputStream());
    open();

    PatchDetailWidget details(editor(), model.resolver);
    // One widget shows the three files in turn, so a picture left over from the previous file
    // would make the count wrong.
    for (const auto& [file, count] :
         {std::pair{whole, 12}, std::pair{partial, 7}, std::pair{write_junk(dir, "Junk"), 0}}) {
        details.show_patch(file.getFullPathName());
        int shown = 0;
        for (const char* kind : {"t", "e"}) {
            for (int lane = 0; lane < NUM_LANES; ++lane) {
                const auto& thumbnail = find<LaneThumbnail>(kind + juce::String(lane), &details);
                shown += thumbnail.isVisible();
                EXPECT_EQ(thumbnail.isVisible(), thumbnail.source_path == file.getFullPathName());
            }
        }
        EXPECT_EQ(shown, count) << file.getFileName();
    }
}

TEST_F(Browser, ThePatchMenuTakesLanesLoadsAndUnregisters) {
    const auto pack = make_pack("Strings");
    const auto file = write_patch(pack, "Pad");
    // Read while the processor still holds the sound just written to the pack. fill_lanes(1) then
    // changes it, so the comparisons below can tell taken lanes from kept ones.
    const auto patch_id = lane_id(5);
    const auto patch_env = model.lane_manager->get_env(5).values;
    model.register_pack(pack);
    fill_lanes(1);
    open();

    const std::tuple<const char*, bool, bool> takes[] = {
        {"TAKE ALL TIMBRES", true, false}, {"TAKE ALL ENVS", false, true}, {"TAKE ALL ENVS AND TIMBRES", true, true}};
    const auto sound = snapshot();
    for (const auto& [command, timbres, envs] : takes) {
        choose_for_row(0, command);
        EXPECT_EQ(lane_id(5) == patch_id, timbres) << command;
        EXPECT_EQ(model.lane_manager->get_env(5).values == patch_env, envs) << command;
        // One undo has to bring back the whole sound, so a take must be a single undo step even
        // when it changes both timbres and envelopes.
        undo_manager.undo();
        EXPECT_TRUE(snapshot().isEquivalentTo(sound)) << command;
    }

    choose_for_row(0, "MAKE THIS THE INIT PATCH");
    EXPECT_EQ(processor.settings->getValue(INIT_PATCH), file.getFullPathName());
    choose_for_row(0, "LOAD PATCH");
    EXPECT_EQ(state.patch_file, file);
    choose_for_row(0, "UNREGISTER PACK STRINGS");
    EXPECT_EQ(listed(), "");
    EXPECT_TRUE(find("content_warn").isVisible());
}

TEST_F(Browser, AMissingPackIsDisabledButCanStillBeUnregistered) {
    const auto pack = make_pack("Strings");
    model.register_pack(pack);
    pack.deleteRecursively();
    open();

    auto& button = find<TextToggleButton>("P_filter_0");
    EXPECT_TRUE(!button.isEnabled() && find("content_warn").isVisible() && !find("P_filter_1").isVisible());
    EXPECT_EQ(button.get_tooltip(), "Cant access pack " + pack.getFullPathName());
    window().right_click(button);
    choose_from_menu("UNREGISTER PACK");
    EXPECT_FALSE(button.isVisible());
}

TEST_F(Browser, PicturesAreMadeOnlyWhenPaintedAndTheOldestIsDropped) {
    EXPECT_FLOAT_EQ(thumbnail_scale(3.0f, false), 1.4f);
    EXPECT_FLOAT_EQ(thumbnail_scale(0.0f, true), 0.14f);

    const auto file = write_patch(dir, "Pad");
    // Thirty rows are more than the window paints, so the file of row 29 is not tried and the row
    // is not marked.
    for (int i = 10; i < 40; ++i)
        write_junk(user_dir, "Junk " + juce::String(i));
    open();
    picture();
    EXPECT_TRUE(row(0).is_incomplete());
    EXPECT_FALSE(row(29).is_incomplete());

    auto& cache = *model.patch_display_cache;
    const auto image = cache.get_thumbnail(file.getFullPathName());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getBounds(), juce::Rectangle<int>(200, 50));
    // With the file gone, an image can only come from the cache.
    file.deleteFile();
    // After 199 other paths the picture is still held; after 200 it has been dropped and cannot be
    // made again. The other files do not exist, so failed attempts take up places too.
    for (const int others : {199, 200}) {
        for (int i = 0; i < others; ++i)
            cache.get_thumbnail(dir.getChildFile(juce::String(i)).getFullPathName());
        EXPECT_EQ(cache.get_thumbnail(file.getFullPathName()), others < 200 ? image : nullptr);
    }
    EXPECT_THAT(logged().toStdString(), HasSubstr("Cant create thumb: "));
}

} // namespace
} // namespace zent
