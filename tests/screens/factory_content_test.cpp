#include "patches/content_folders.h"
#include "screens/dialogs/dirs_select_dialog.h"
#include "screens/saving/save_uix.h"
#include "storage/file_names.h"
#include "storage/locations.h"
#include "support/paths.h"
#include "support/screens/browser_rig.h"
#include "support/settled_downloads.h"
#include "uikit/controls/simple_list_box.h"
#include "vocabulary/settings_keys.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <map>

namespace zent {
namespace {

using testing::HasSubstr;

/// The factory content as the bundle installs it, copied to where a mistaken write harms nothing. It is in place
/// before the instance is made, which loads its start patch from there.
struct InstalledFactory {
    InstalledFactory() {
        source_file("resources/factory").copyDirectoryTo(folder);
        set_factory_data_dir(folder);
        std::filesystem::create_directory_symlink(factory_patches_dir().getFullPathName().toStdString(),
                                                  linked_patches.getFullPathName().toStdString());
    }
    ~InstalledFactory() {
        set_factory_data_dir(before);
        install.deleteRecursively();
    }

    /// Every patch file of the factory patch folder, in order of path.
    juce::Array<juce::File> factory_patches() const {
        auto files = factory_patches_dir().findChildFiles(juce::File::findFiles, true, "*" + PATCH_FILE_EXTENSION);
        files.sort();
        return files;
    }

    /// Every patch file that the bundle installs: those of the factory patch folder and, beside it, the start and
    /// init patches.
    juce::Array<juce::File> installed_patches() const {
        auto files = folder.findChildFiles(juce::File::findFiles, true, "*" + PATCH_FILE_EXTENSION);
        files.sort();
        return files;
    }

    /// Each file below the install with its bytes, to see that nothing was written, moved or deleted.
    std::map<juce::String, juce::String> contents() const {
        std::map<juce::String, juce::String> found;
        for (const auto& file : install.findChildFiles(juce::File::findFilesAndDirectories, true)) {
            juce::MemoryBlock bytes;
            file.loadFileAsData(bytes);
            found[file.getRelativePathFrom(install)] = bytes.toBase64Encoding();
        }
        return found;
    }

    const juce::File before = factory_data_dir();
    const juce::File install =
        juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("install " + juce::Uuid().toString());
    const juce::File folder = install.getChildFile("Tarvo");
    /// The factory patch folder under another name, as a link that the user made to it.
    const juce::File linked_patches = install.getChildFile("my link");
};

juce::Array<juce::File> listed_files(SideBar& side_bar) {
    juce::Array<juce::File> files;
    for (const auto& element : side_bar.get_elements())
        files.add(element->entry.file);
    return files;
}

struct FreshInstall : testing::Test, InstalledFactory, EditorRig {
    SideBar& side_bar() { return find<SideBar>("sidebar"); }
};

TEST_F(FreshInstall, TheSideBarListsEveryFactoryPatchAndAsksForNoPack) {
    const auto factory = installed_patches();
    ASSERT_GE(factory.size(), 6);
    EXPECT_TRUE(factory.contains(startup_patch_file()));
    EXPECT_TRUE(factory.contains(init_patch_file()));

    auto listed = listed_files(side_bar());
    listed.sort();
    EXPECT_EQ(listed, factory);
    picture();
    for (const auto& element : side_bar().get_elements()) {
        EXPECT_FALSE(element->is_incomplete()) << element->entry.file.getFullPathName();
        EXPECT_EQ(element->entry.folder.kind, PatchFolder::Kind::factory);
    }

    EXPECT_FALSE(find("content_warn").isVisible());
    for (int position = 0; position < UixState::NUM_PACK_FILTERS; ++position)
        EXPECT_FALSE(find("P_filter_" + juce::String(position)).isVisible()) << position;
    const auto menu = screen<SaveUix>().make_patch_menu(false);
    juce::PopupMenu::MenuItemIterator first(menu);
    ASSERT_TRUE(first.next());
    EXPECT_NE(first.getItem().text, "REGISTER CONTENT PACK ...");
    EXPECT_EQ(ui_errors(), "");

    // Without factory patches, a pack is the only way to more than the user's own.
    factory_patches_dir().deleteRecursively();
    open();
    EXPECT_EQ(side_bar().get_elements().size(), 0u);
    EXPECT_TRUE(find("content_warn").isVisible());
}

TEST_F(FreshInstall, TheArrowsStepThroughTheFactoryPatchesFromTheStartPatch) {
    EXPECT_EQ(state.get_patch_name(), "THE TARVO");
    const auto listed = listed_files(side_bar());
    ASSERT_EQ(listed.size(), installed_patches().size());
    // The start patch is loaded as no current file, so the first step leads to the first entry; it is listed, so
    // a round of steps leads back to it.
    ASSERT_TRUE(listed.contains(startup_patch_file()));
    ASSERT_TRUE(listed.contains(init_patch_file()));

    const auto step = [&](const char* button) {
        click(button);
        return state.patch_file;
    };
    for (const auto& file : listed) {
        EXPECT_EQ(step("patch_next"), file);
        EXPECT_EQ(state.get_patch_name(), file.getFileNameWithoutExtension());
    }
    EXPECT_EQ(step("patch_next"), listed.getFirst());
    EXPECT_EQ(step("patch_prev"), listed.getLast());
    EXPECT_EQ(step("patch_prev"), listed[listed.size() - 2]);

    click("u_filter");
    EXPECT_EQ(side_bar().get_elements().size(), 0u);
    click("u_filter");
    EXPECT_EQ(listed_files(side_bar()), listed);
}

TEST_F(FreshInstall, AfterASaveTheArrowsStepOnFromTheSavedPatch) {
    const auto factory = listed_files(side_bar());
    state.set_patch_name("MINE", false);
    click("save_patch");
    const auto mine = patch_file_in(user_patches_dir(), "MINE");
    ASSERT_EQ(listed_files(side_bar()).getFirst(), mine);

    click("patch_next");
    EXPECT_EQ(state.patch_file, factory.getFirst());
    click("patch_prev");
    EXPECT_EQ(state.patch_file, mine);
    click("patch_prev");
    EXPECT_EQ(state.patch_file, factory.getLast());
}

struct FactoryRefusals : testing::Test, InstalledFactory, BrowserRig {
    std::string shown() const { return ((message.is_error ? "red: " : "") + message.text).toStdString(); }

    SideBarElement& row_of(const juce::File& file) {
        for (const auto& element : side_bar().get_elements())
            if (element->entry.file == file)
                return *element;
        throw std::runtime_error("not listed: " + file.getFullPathName().toStdString());
    }
};

TEST_F(FactoryRefusals, NoCommandWritesMovesOrDeletesFactoryContent) {
    const auto untouched = contents();
    const auto patch = factory_patches().getFirst();
    const auto patches = factory_patches_dir();

    // As a settings file from before might have it: the factory patches registered as a pack. A download named as
    // its label must not update them.
    processor.settings->setValue(PACK_DIRS, patches.getFullPathName());
    const auto label = PatchFolder(patches).label;
    const auto download = downloads_dir().getChildFile(label);
    write_patch(download.getChildFile(patch.getParentDirectory().getFileName()), patch.getFileNameWithoutExtension());
    download.getChildFile("lane_sources").createDirectory();
    settle_downloads();
    model.take_downloads();
    EXPECT_TRUE(packs_dir().getChildFile(label).isDirectory());
    EXPECT_EQ(model.get_pack_dirs().size(), 1);
    EXPECT_FALSE(model.get_pack_dirs().contains(patches));

    open();
    // The start patch lies beside the factory patch folder, not in it.
    for (const auto& listed : {patch, startup_patch_file()}) {
        window().right_click(row_of(listed));
        bool offers_trash = false;
        for (const auto& entry : menu_entries()) {
            EXPECT_FALSE(entry.text.startsWith("UNREGISTER PACK")) << entry.text;
            offers_trash |= entry.text == "MOVE TO TRASH" && entry.enabled;
        }
        EXPECT_FALSE(offers_trash) << listed.getFullPathName();
        dismiss_menus();
    }

    answer_with(patch);
    choose_command("SAVE PATCH AS ...");
    EXPECT_EQ(shown(), "red: Can't save over the factory content: " + patch.getFullPathName().toStdString());
    EXPECT_NE(state.patch_file, patch);
    const auto through_link = linked_patches.getChildFile(patch.getRelativePathFrom(factory_patches_dir()));
    answer_with(through_link);
    choose_command("SAVE PATCH AS ...");
    EXPECT_EQ(shown(), "red: Can't save over the factory content: " + through_link.getFullPathName().toStdString());
    // A refused place is not offered again.
    choose_command("SAVE PATCH AS ...");
    EXPECT_FALSE(touches_factory_content(asked.start)) << asked.start.getFullPathName();

    for (const auto& [command, modifiers] :
         {std::pair{"COLLECT LAYER SOURCES ...", 0}, {"CREATE PACK ...", SHIFT_KEY}}) {
        answer_with(patches);
        choose_command(command, modifiers);
        EXPECT_THAT(shown(), HasSubstr("red: The folder " + patches.getFullPathName().toStdString() +
                                       " is, holds or lies in the factory content"))
            << command;
    }

    // A folder that holds the whole install, and looks like a pack.
    install.getChildFile("lane_sources").createDirectory();
    answer_with(install);
    choose_command("REGISTER CONTENT PACK ...");
    EXPECT_THAT(shown(), HasSubstr("is, holds or lies in the factory content"));
    model.register_pack(install);
    model.register_pack(folder);
    EXPECT_EQ(model.get_pack_dirs().size(), 1);
    install.getChildFile("lane_sources").deleteFile();

    EXPECT_FALSE(model.save_patch(patch));
    EXPECT_FALSE(model.save_patch(folder.getChildFile("NEW.tarvo")));
    EXPECT_EQ(contents(), untouched);
}

TEST_F(FactoryRefusals, NeitherLocationDialogTakesTheFactoryContent) {
    const auto untouched = contents();
    open();
    auto& dialog = editor().get_dirs_select_dialog();
    const auto press = [&](const char* id) {
        window().click(*dialog.kit.find(id));
        pump_messages();
    };
    auto& rows = *dialog.kit.get<SimpleListBox>("search_folders");

    for (const auto& [command, save_key] : {std::pair{"MANAGE PATCH LOCATIONS ...", USER_PATCH_SAVE_DIR},
                                            std::pair{"MANAGE LAYER SOURCE LOCATIONS ...", LANE_SRC_SAVE_DIR}}) {
        choose_command(command);
        ASSERT_TRUE(dialog.is_shown()) << command;
        const auto listed = rows.getNumRows();
        for (const auto& factory :
             {factory_patches_dir(), factory_patches_dir().getChildFile("Pads"), folder, install, linked_patches}) {
            message = {};
            answer_with(factory);
            press("add_symbol");
            EXPECT_EQ(shown(), "red: The folder " + factory.getFullPathName().toStdString() +
                                   " is, holds or lies in the factory content, which stays as it was installed.")
                << command;
            EXPECT_EQ(rows.getNumRows(), listed) << command << " " << factory.getFullPathName();
        }
        press("ok");
        EXPECT_FALSE(touches_factory_content(file_from_path(processor.settings->getValue(save_key)))) << command;
    }

    // As a settings file from before might have it, or one written by hand.
    const auto factory_patches = factory_patches_dir().getFullPathName();
    processor.settings->setValue(LANE_SRC_DIRS, factory_patches);
    processor.settings->setValue(LANE_SRC_SAVE_DIR, factory_patches);
    model.update_lane_src_dirs();
    model.lane_manager->set_embed_samples(false);
    click("save_patch");
    EXPECT_EQ(user_lane_sources_dir().getNumberOfChildFiles(juce::File::findFiles, "*" + LANE_SRC_EXTENSION),
              NUM_LANES);
    EXPECT_EQ(contents(), untouched);
}

} // namespace
} // namespace zent
