/*
 * Tests saving, exporting, loading and packing of patches through the editor's buttons, menus and
 * dialogs, with real files in the rig's own folders. `answer_with` sets what the next file chooser
 * returns and `asked` keeps what it was opened with, so no native dialog is needed. A typical test
 * writes files, opens the editor, gives a command, then compares bytes on disk, the message shown,
 * the log and the colour of the save button. Files that the browser is to list from the start are
 * written before `open`. Byte comparisons before and after show that a refused or failed action
 * has left a file alone.
 */
#include "lanes/lane_src_resolver.h"
#include "patches/patch_display_cache.h"
#include "patches/patch_extractor.h"
#include "screens/dialogs/dirs_select_dialog.h"
#include "screens/dialogs/file_exists_dialog.h"
#include "screens/dialogs/progress_overlay.h"
#include "screens/saving/save_uix.h"
#include "support/screens/browser_rig.h"
#include "uikit/controls/simple_list_box.h"
#include "uikit/controls/text_buttons.h"
#include "vocabulary/settings_keys.h"
#include "vocabulary/state_ids.h"

#include <gmock/gmock.h>

namespace zent {
namespace {

using testing::HasSubstr;
using testing::Not;

// A file that cannot be read gives an empty block, and no error is reported.
juce::MemoryBlock bytes_of(const juce::File& file) {
    juce::MemoryBlock bytes;
    file.loadFileAsData(bytes);
    return bytes;
}

/// "|" is a separator, "*" a tick, and a sub-menu stands in braces.
juce::String outline(const juce::PopupMenu& menu) {
    juce::StringArray parts;
    // The iterator visits the top level alone, so sub-menus are reached by the recursive call.
    // `next` must come before the first `getItem`, which is why it is the loop's condition.
    for (juce::PopupMenu::MenuItemIterator items(menu); items.next();) {
        const auto& item = items.getItem();
        parts.add(item.isSeparator ? "|"
                                   : (item.isTicked ? "*" : "") + item.text +
                                         (item.subMenu ? "{" + outline(*item.subMenu) + "}" : ""));
    }
    return parts.joinIntoString(",");
}

/// Makes the main display's user area smaller than the test server's screen for as long as it lives. Nothing asks the
/// server again meanwhile, as it never reports a change.
struct SmallerDisplay {
    // `before` is a member with an initialiser, so it has been copied by the time this body
    // changes the displays.
    explicit SmallerDisplay(juce::Rectangle<int> area) {
        for (auto& display : displays().displays)
            if (display.isMain)
                display.userArea = area;
    }
    // Puts the whole list back, so later tests see the real screen even when this one has failed.
    ~SmallerDisplay() { displays().displays = before; }

    // The desktop hands out its displays as const, and the cast is what lets the test change them.
    static juce::Displays& displays() {
        return const_cast<juce::Displays&>(juce::Desktop::getInstance().getDisplays());
    }

    const juce::Array<juce::Displays::Display> before = displays().displays;
};

struct Saving : testing::Test, BrowserRig {
    void type_name(const juce::String& text) {
        click("patch_name");
        window().type(text);
        window().press_key(juce::KeyPress::returnKey);
    }

    // The button follows the state with a delay, so messages and a tick come first. In these tests
    // \"dialog_red\" means unsaved changes and \"shade5\" means none.
    juce::String save_colour() {
        pump_messages();
        tick();
        return find<TextActionButton>("save_patch").text_clr.name;
    }

    // A dialog that is not shown ends this helper, not the calling test. Messages are delivered
    // after the click so that the answer has taken effect on return.
    void click_in(OverlayDialog& dialog, const juce::String& id) {
        ASSERT_TRUE(dialog.is_shown());
        window().click(*dialog.kit.find(id));
        pump_messages();
    }

    // Looks the list up at each call, so no reference is kept while a test applies the layout to
    // the dialog again.
    SimpleListBox& folder_list() { return *editor().get_dirs_select_dialog().kit.get<SimpleListBox>("search_folders"); }

    void click_folder(int index) { window().click({folder_list(), folder_list().get_row_bounds(index).getCentre()}); }

    // Shift is held because CREATE PACK is in the menu only then. The work has ended when the
    // progress overlay is gone, and the message can be read after that.
    void collect(const juce::File& folder, const juce::String& command) {
        answer_with(folder);
        choose_command(command, SHIFT_KEY);
        save_picture("overlay");
        ASSERT_TRUE(pump_until([&] { return editor().popups.count_open() == 0; }));
    }

    std::string shown() const { return ((message.is_error ? "red: " : "") + message.text).toStdString(); }
    juce::String setting(const juce::String& key) const { return processor.settings->getValue(key); }
};

TEST_F(Saving, ANamedSoundIsSavedListedAndNeverOverwrittenUnasked) {
    open();
    // The name is put in capitals and loses the exclamation mark before it becomes a file name.
    type_name("my pad!");
    EXPECT_EQ(text_of("patch_name"), "MY PAD");
    EXPECT_EQ(save_colour(), "dialog_red");

    const auto file = user_dir.getChildFile("MY PAD.tarvo");
    click("save_patch");
    EXPECT_EQ(listed(), "MY PAD");
    EXPECT_EQ(save_colour(), "shade5");
    const auto first_bytes = bytes_of(file);
    // Kept to be compared with the thumbnail after overwriting, which must be a new one and not
    // the cached one.
    const auto first_picture = model.patch_display_cache->get_thumbnail(file.getFullPathName());
    ASSERT_NE(first_picture, nullptr);

    auto& dialog = editor().get_file_exists_dialog();
    set("cutoff", 777);
    click("save_patch");
    // Applies the layout at another scale while the dialog is open. The file name in it must
    // survive that.
    editor().set_ui_scale(0.7f);
    editor().layout_reader().apply_to_kit(dialog.kit);
    editor().set_ui_scale(1.0f);
    EXPECT_EQ(dialog.kit.get<juce::Label>("filename")->getText(), "MY PAD.tarvo");
    save_picture("file_exists");
    click_in(dialog, "cancel");
    EXPECT_EQ(bytes_of(file), first_bytes);

    // The question comes again after the cancel, and this time the answer lets the changed sound
    // through.
    click("save_patch");
    click_in(dialog, "overwrite");
    EXPECT_NE(bytes_of(file), first_bytes);
    EXPECT_NE(model.patch_display_cache->get_thumbnail(file.getFullPathName()), first_picture);

    // A version gets the next free number, and the patch in the editor takes the new name as well.
    click("save_patch");
    click_in(dialog, "versionize");
    EXPECT_TRUE(user_dir.getChildFile("MY PAD 2.tarvo").existsAsFile());
    EXPECT_EQ(text_of("patch_name"), "MY PAD 2");

    // The part after the dot belongs to the name and must not be taken for a file extension.
    type_name("pad 1.5");
    click("save_patch");
    EXPECT_TRUE(user_dir.getChildFile("PAD 1.5.tarvo").existsAsFile());
    EXPECT_EQ(ui_errors(), "");
}

TEST_F(Saving, ExportProposesAFreeNameAndAsksAboutTheFileThatItReallyWrites) {
    state.set_patch_name("PRESET", false);
    const auto existing = write_patch(user_dir, "PRESET");
    const auto old_bytes = bytes_of(existing);
    open();
    set("cutoff", 777);
    // The chosen name lacks the extension. The file really written would be PRESET.tarvo, which
    // exists, so the question must be about that one, and its bytes stay the same until it is
    // answered.
    answer_with(user_dir.getChildFile("PRESET"));
    choose_command("SAVE PATCH AS ...");
    EXPECT_EQ(asked.title, "Save Patch PRESET");
    // PRESET.tarvo is taken, so the chooser proposes the name with a number.
    EXPECT_EQ(asked.start, user_dir.getChildFile("PRESET(2).tarvo"));
    EXPECT_EQ(bytes_of(existing), old_bytes);
    click_in(editor().get_file_exists_dialog(), "overwrite");
    EXPECT_THAT(shown(), HasSubstr("Current state has been exported as file"));

    // JUCE reads a path that begins with a tilde as one in the home folder, so such a patch name
    // could lead the proposal out of the user's folder.
    state.set_patch_name("~X", false);
    answer_with(dir.getChildFile("FAR.tarvo"));
    choose_command("SAVE PATCH AS ...");
    EXPECT_EQ(asked.start.getParentDirectory(), user_dir);

    answer_with(existing);
    choose_command("LOAD PATCH ...");
    // The chooser starts where the last export went.
    EXPECT_EQ(asked.start, dir);
    EXPECT_EQ(state.patch_file, existing);
}

TEST_F(Saving, ChoosersStartInTheUsersOwnFoldersAndAnExportIsLoggedOnce) {
    const auto elsewhere = write_patch(dir.getChildFile("elsewhere"), "FAR");
    open();
    screen<SaveUix>().load_patch(elsewhere);
    // An empty answer is a cancelled chooser, so the commands below reveal their starting folders
    // without changing anything.
    answer_with({});
    const auto start_of = [&](const char* command) {
        choose_command(command);
        return asked.start;
    };
    // The loaded patch lies elsewhere. That moves the start for loading, while saving still begins
    // in the user's own folder.
    EXPECT_EQ(start_of("SAVE PATCH AS ...").getParentDirectory(), user_dir);
    EXPECT_EQ(start_of("LOAD PATCH ..."), elsewhere.getParentDirectory());
    EXPECT_EQ(start_of("COLLECT LAYER SOURCES ..."), user_dir);
    EXPECT_EQ(start_of("REGISTER CONTENT PACK ..."), dir);
    // Registering starts in Downloads if there is such a folder and falls back to the home folder
    // otherwise.
    dir.getChildFile("Downloads").createDirectory();
    EXPECT_EQ(start_of("REGISTER CONTENT PACK ..."), dir.getChildFile("Downloads"));

    const auto target = dir.getChildFile("out/MINE.tarvo");
    target.getParentDirectory().createDirectory();
    answer_with(target);
    choose_command("SAVE PATCH AS ...");
    // Compares the ends of lines, so whatever the log puts in front of a message does not matter.
    const auto count = [&](const juce::String& line) {
        return std::ranges::count_if(juce::StringArray::fromLines(logged()),
                                     [&](const juce::String& each) { return each.endsWith(line); });
    };
    EXPECT_EQ(count("Successfully wrote current state as 'MINE.tarvo'"), 1);
    EXPECT_EQ(count("Current state has been exported as file '" + target.getFullPathName() + "'"), 1);
    answer_with({});
    // After an export, the next one starts in the folder that the user chose.
    EXPECT_EQ(start_of("SAVE PATCH AS ...").getParentDirectory(), target.getParentDirectory());
}

TEST_F(Saving, AFailureShowsRedAndKeepsFileSoundAndMark) {
    state.set_patch_name("PAD", false);
    // A folder with the name of the patch file stands in the way of the save.
    user_dir.getChildFile("PAD.tarvo").createDirectory();
    const auto junk = write_junk(user_dir, "JUNK");
    open();
    set("cutoff", 777);
    pump_messages();
    const auto sound = snapshot();

    click("save_patch");
    EXPECT_THAT(shown(), HasSubstr("red: Save failed"));
    // JUNK is a file, so nothing can be created below it and the export must fail too.
    answer_with(junk.getChildFile("below a file.tarvo"));
    choose_command("SAVE PATCH AS ...");
    EXPECT_THAT(shown(), testing::AllOf(HasSubstr("red: Save failed"), HasSubstr("below a file")));
    EXPECT_THAT(logged().toStdString(), testing::AllOf(Not(HasSubstr("exported")), Not(HasSubstr("Successfully"))));

    // A file that is there but holds no patch is called so, and nothing is posted over it.
    choose_command("USER");
    choose_from_menu("JUNK");
    EXPECT_EQ(shown(), "red: Can't load - invalid format!");
    // The same file is loaded once through the browser and once directly, and both ways must end
    // in the same message. A file that does not exist gets a different one below.
    screen<SaveUix>().load_patch(junk);
    EXPECT_EQ(shown(), "red: Can't load - invalid format!");
    const auto gone = user_dir.getChildFile("GONE.tarvo");
    screen<SaveUix>().load_patch(gone);
    EXPECT_EQ(shown(), "red: Can't access file " + gone.getFullPathName().toStdString());
    // After two failed saves and three failed loads, the sound and the unsaved mark are still
    // those from before.
    EXPECT_TRUE(snapshot().isEquivalentTo(sound));
    EXPECT_EQ(save_colour(), "dialog_red");
}

TEST_F(Saving, SteppingWrapsFollowsTheFilterAndPassesBadFiles) {
    for (const char* name : {"A1", "B1", "D2", "E2"})
        write_patch(user_dir, name);
    write_junk(user_dir, "C1");
    open();
    // Deleted after the browser has listed it, so stepping meets an entry without a file as well
    // as the junk in C1.
    user_dir.getChildFile("B1.tarvo").deleteFile();
    const auto walk = [&](const char* button, int steps) {
        juce::String names;
        while (--steps >= 0) {
            click(button);
            names += state.get_patch_name();
        }
        return names;
    };
    // From A1 forwards, B1 and C1 are passed over to reach D2, then E2, and the end wraps round to
    // A1. Backwards, the same walk gives E2, D2 and A1.
    EXPECT_EQ(walk("patch_next", 4), "A1D2E2A1");
    EXPECT_EQ(walk("patch_prev", 3), "E2D2A1");

    click("search");
    window().type("2");
    // The filter leaves D2 and E2. The current A1 is not among them, so the first step enters the
    // list at D2 and the next ones wrap within it.
    EXPECT_EQ(walk("patch_prev", 3), "D2E2D2");
    click("search");
    window().type("none");
    EXPECT_EQ(listed(), "");
    // When nothing matches, the filter is ignored: from D2 the steps go on to E2 and then wrap to
    // A1 through the full list.
    EXPECT_EQ(walk("patch_next", 2), "E2A1");
}

TEST_F(Saving, TheInitButtonKeepsTheUnsavedMarkAndTheMenuEntryClearsIt) {
    processor.settings->setValue(INIT_PATCH, write_patch(dir, "MINE").getFullPathName());
    open();
    // Typing a name counts as a change, which sets the mark that the init button must keep.
    type_name("changed");
    click("init");
    EXPECT_EQ(text_of("patch_name"), "MINE");
    EXPECT_EQ(save_colour(), "dialog_red");
    choose_command("LOAD INIT PATCH");
    EXPECT_EQ(save_colour(), "shade5");

    // The kept mark is set at once, so it cannot write over a change that follows straight after.
    window().click(find("init"));
    state.set_patch_name("right after", true);
    EXPECT_EQ(save_colour(), "dialog_red");
}

TEST_F(Saving, AnInitPatchThatLoadsWithoutAnUnknownEffectIsLeftUnsaved) {
    // Builds a patch as a newer program might write it: valid apart from one effect whose type is
    // unknown here.
    const auto tree = snapshot();
    auto parts = tree.getChildWithName(ids::PARTS);
    parts.setProperty(ids::PATCH_NAME, "NEWER", nullptr);
    parts.getChildWithName(ids::FX_RACK).appendChild(juce::ValueTree("FLANGER"), nullptr);
    const auto file = dir.getChildFile(juce::String("NEWER") + PATCH_FILE_EXTENSION);
    // JUCE's file stream writes at the end of an existing file, so the file is made empty first.
    // The scope below closes the stream before the patch is read.
    ASSERT_TRUE(file.replaceWithData(nullptr, 0));
    {
        juce::FileOutputStream stream(file);
        tree.writeToStream(stream);
    }
    processor.settings->setValue(INIT_PATCH, file.getFullPathName());
    open();
    // The init button keeps the mark as it is, so with a clean start the red can come only from
    // the effect that was left out.
    state.set_dirty(false);
    ASSERT_EQ(save_colour(), "shade5");

    click("init");
    EXPECT_EQ(text_of("patch_name"), "NEWER");
    EXPECT_THAT(message.text.toStdString(), HasSubstr("Loaded without the unknown effect \"FLANGER\""));
    EXPECT_EQ(save_colour(), "dialog_red");
}

TEST_F(Saving, TheMenuListsWhatIsOnDisk) {
    // The factory folder is a setting of the whole process, so the old one is kept here and put
    // back at the end of the test.
    const auto old_factory = factory_data_dir();
    set_factory_data_dir(dir.getChildFile("factory"));
    open();
    const auto menu = [&](bool shift) { return outline(screen<SaveUix>().make_patch_menu(shift)); };
    const juce::String files =
        "|,SAVE,LOAD PATCH ...,SAVE PATCH AS ...,LOAD INIT PATCH,|,*EMBED SAMPLES IN PATCH,"
        "SORT PATCHES STRICTLY ALPHABETICAL,|,OPEN MANUAL,REVEAL CURRENT USER PATCH DIR,REVEAL LOGFILE,|,";
    const juce::String folders =
        "MANAGE PATCH LOCATIONS ...,MANAGE LAYER SOURCE LOCATIONS ...,COLLECT LAYER SOURCES ...,";
    const juce::String sizes = "|,REMEMBER UI DIMENSIONS,SCALE UI SMALL,SCALE UI NORMAL,SCALE UI BIG,|";
    EXPECT_EQ(menu(false), "REGISTER CONTENT PACK ...," + files + folders + sizes);

    // A patch directly in the factory folder gets no entry. One in a deeper folder is listed under
    // the top folder, here PADS, and the dot in its name stays.
    write_patch(factory_patches_dir(), "Unlisted");
    write_patch(factory_patches_dir().getChildFile("Pads/deep"), "my.pad");
    write_patch(user_dir, "Own");
    const auto pack = make_pack("Strings");
    write_patch(pack, "Top");
    write_patch(pack.getChildFile("Solo"), "Cello");
    model.register_pack(pack);
    // With shift held, CREATE PACK is added and the entry for registering moves down beside the
    // folder commands. Packs stand between the factory and the user patches, with their
    // sub-folders before their own files.
    EXPECT_EQ(menu(true), "PADS{MY.PAD},|,STRINGS{SOLO{CELLO},TOP},|,USER{OWN}," + files +
                              "REGISTER CONTENT PACK ...,|," + folders + "CREATE PACK ...," + sizes);

    // With a second patch folder, USER no longer lists files directly but holds a sub-menu for
    // each folder.
    processor.settings->setValue(USER_PATCH_DIRS,
                                 write_patch(dir.getChildFile("More"), "Far").getParentDirectory().getFullPathName());
    EXPECT_THAT(menu(false).toStdString(), HasSubstr("{OWN},MORE{FAR}},|,SAVE"));
    set_factory_data_dir(old_factory);
}

TEST_F(Saving, TheSwitchesAndSizesOfTheMenuAreAppliedAndStored) {
    open();
    // The normal size is 1120 by 800, and the others are 0.7 and 1.4 times that: 784 by 560 and
    // 1568 by 1120.
    const std::tuple<const char*, int, int> sizes[] = {{"SMALL", 784, 560}, {"BIG", 1568, 1120}, {"NORMAL", 1120, 800}};
    for (const auto& [name, width, height] : sizes) {
        choose_command(juce::String("SCALE UI ") + name);
        EXPECT_EQ(editor().getLocalBounds(), juce::Rectangle<int>(width, height));
    }
    {
        // A laptop's screen: the big size would reach below it.
        const SmallerDisplay laptop({0, 0, 1366, 768});
        choose_command("SCALE UI BIG");
        // The height is held to 744, which is 0.93 of 800. The width keeps the proportion: 0.93
        // times 1120 is 1041.6, cut to 1041.
        EXPECT_EQ(editor().getLocalBounds(), juce::Rectangle<int>(1041, 744));
        choose_command("SCALE UI NORMAL");
    }
    // 1400 by 1000 is 1.25 times the normal size. The entry works as a switch: the first choice
    // stores 1.25 and the second goes back to 1.
    editor().setSize(1400, 1000);
    for (const float stored : {1.25f, 1.0f}) {
        choose_command("REMEMBER UI DIMENSIONS");
        EXPECT_EQ(setting(DEFAULT_UI_SCALE).getFloatValue(), stored);
    }

    choose_command("EMBED SAMPLES IN PATCH");
    // Both the running instance and the stored setting must be off. The default is true, so a
    // setting that was never written would fail.
    EXPECT_FALSE(model.lane_manager->get_embed_samples() ||
                 processor.settings->getBoolValue(SAVE_SAMPLES_IN_PATCH, true));

    // By folder, Z in a comes before Y in b; sorted strictly by name, the folders no longer count
    // and Y is first.
    write_patch(user_dir.getChildFile("a"), "Z");
    write_patch(user_dir.getChildFile("b"), "Y");
    click("search_symb");
    EXPECT_EQ(listed(), "Z,Y");
    choose_command("SORT PATCHES STRICTLY ALPHABETICAL");
    EXPECT_EQ(listed(), "Y,Z");
}

TEST_F(Saving, TheLocationDialogsChooseWhereTheNextSaveGoes) {
    const auto added = dir.getChildFile("elsewhere");
    added.createDirectory();
    open();
    answer_with(added);
    auto& dialog = editor().get_dirs_select_dialog();

    for (const auto& [command, save_key] : {std::pair{"MANAGE PATCH LOCATIONS ...", USER_PATCH_SAVE_DIR},
                                            std::pair{"MANAGE LAYER SOURCE LOCATIONS ...", LANE_SRC_SAVE_DIR}}) {
        choose_command(command);
        // The count before adding is also the index of the row that the added folder will get.
        const int new_row = folder_list().getNumRows();
        click_folder(new_row - 1);
        EXPECT_FALSE(is_menu_open()) << "the only folder to save to cannot be removed";

        click_in(dialog, "add_symbol");
        click_folder(new_row);
        choose_from_menu("REMOVE DIR FROM SELECTION");
        EXPECT_EQ(folder_list().getNumRows(), new_row);
        // The same folder is added twice on purpose. The count below rises by one, so a duplicate
        // makes no second row.
        click_in(dialog, "add_symbol");
        click_in(dialog, "add_symbol");
        click_folder(new_row);
        choose_from_menu("USE THIS DIR FOR SAVING");

        // The unconfirmed list and the gold row of the chosen folder must survive a new layout of
        // the open dialog. Nothing is compared with the settings until \"ok\" has been clicked.
        editor().set_ui_scale(0.7f);
        editor().layout_reader().apply_to_kit(dialog.kit);
        editor().set_ui_scale(1.0f);
        EXPECT_EQ(folder_list().getNumRows(), new_row + 1);
        EXPECT_EQ(folder_list().get_row_colour(new_row), NamedColour("gold").get());
        if (new_row > 1)
            save_picture("locations");
        click_in(dialog, "ok");
        EXPECT_FALSE(dialog.is_shown());
        EXPECT_EQ(setting(save_key), added.getFullPathName());
    }
    EXPECT_EQ(setting(USER_PATCH_DIRS), factory_patches_dir().getFullPathName() + "\n" + user_dir.getFullPathName() +
                                            "\n" + added.getFullPathName());

    // Without embedding, a save writes the samples to files of their own. Both dialogs have chosen
    // the same folder, so it receives one patch and one source file for each lane.
    model.lane_manager->set_embed_samples(false);
    click("save_patch");
    EXPECT_EQ(added.getNumberOfChildFiles(juce::File::findFiles, "*.tarvo"), 1);
    EXPECT_EQ(added.getNumberOfChildFiles(juce::File::findFiles, "*.trvln"), NUM_LANES);
}

TEST_F(Saving, APackHoldsEachSourceOnceAndPlaysOnceItIsRegistered) {
    const auto pack = dir.getChildFile("Strings");
    const juce::File patches[] = {write_patch(pack, "A"), write_patch(pack, "B"),
                                  write_patch(pack.getChildFile("deep"), "C")};
    fill_lanes(1);
    open();
    const auto sound = snapshot();
    // Collecting reads other patches, and neither the sound in the instance nor its undo history
    // may change through that.
    const auto undo_name = undo_manager.getUndoDescription();

    const auto embedded = bytes_of(patches[0]);
    // Collecting copies the sources but leaves the patch files as they are, byte for byte.
    collect(pack, "COLLECT LAYER SOURCES ...");
    EXPECT_EQ(shown(), "Success - collected all lane sources for 3 patches.");
    EXPECT_EQ(bytes_of(patches[0]), embedded);
    collect(pack, "CREATE PACK ...");
    EXPECT_EQ(shown(), "Success - created pack 'Strings' with 3 patches.");
    // Three patches refer to the same sources, yet there is one file for each lane and not three.
    EXPECT_EQ(pack.getChildFile("lane_sources").getNumberOfChildFiles(juce::File::findFiles), NUM_LANES);
    EXPECT_TRUE(snapshot().isEquivalentTo(sound));
    EXPECT_EQ(undo_manager.getUndoDescription(), undo_name);

    // As on another musician's machine, only the pack's own files are left.
    EXPECT_EQ(user_lane_sources_dir().getNumberOfChildFiles(juce::File::findFiles), NUM_LANES);
    // With the user's own copies deleted, the patches can be resolved through the pack alone.
    user_lane_sources_dir().deleteRecursively();
    click("content_warn");
    EXPECT_EQ(shown(), "Successfully registered pack Strings");
    EXPECT_FALSE(find("content_warn").isVisible());
    EXPECT_TRUE(find("P_filter_0").isVisible());
    for (const auto& file : patches) {
        PatchExtractor patch(model.resolver);
        ASSERT_TRUE(patch.read(file) && model.load_patch(file, true));
        // The patches no longer carry samples, and still no lane is left without its source.
        EXPECT_FALSE(patch.has_lane_samples() || model.lane_manager->has_unresolved_lane());
    }

    // A pack that is known, a folder that is no pack, and a file where a folder is needed each get
    // an answer of their own.
    const std::pair<juce::File, const char*> refusals[] = {{pack, " is already registered."},
                                                           {user_dir, " is not a pack."},
                                                           {patches[0], "red: Can't access the folder "}};
    for (const auto& [folder, text] : refusals) {
        answer_with(folder);
        choose_command("REGISTER CONTENT PACK ...");
        EXPECT_THAT(shown(), HasSubstr(text));
    }
}

TEST_F(Saving, APatchKeepsItsSamplesUnlessThePackHasThem) {
    // Each of the four patches in this pack has a different reason why its samples cannot be moved
    // to the lane folder, so each must keep what it holds.
    const auto pack = make_pack("Pack");
    const auto lane_folder = pack.getChildFile("lane_sources");
    std::vector<juce::File> patches{write_patch(pack, "DAMAGED")};
    // Something already lies under the name of source 2, but it does not hold the samples, so the
    // name alone must not count as proof.
    model.lane_manager->get_lane_src_desc(2).get_file_in_dir(lane_folder).replaceWithText("junk");

    fill_lanes(1);
    patches.push_back(write_patch(pack, "UNWRITABLE"));
    // A folder in place of the file for lane 4 makes writing that source impossible.
    model.lane_manager->get_lane_src_desc(4).get_file_in_dir(lane_folder).createDirectory();

    auto hostile = make_stereo_lane_src(), missing = *make_lane_src_with_desc(make_stereo_lane_src());
    // An id with a path in it would place the file one level up, outside the lane folder. The
    // other source has a description but no samples.
    hostile.desc.uuid = "../escaped";
    for (const auto& source : {hostile, missing}) {
        fill_lanes(2);
        const auto tree = snapshot();
        put_lane_src(tree, 0, source);
        load(tree);
        patches.push_back(write_patch(pack, source.has_samples() ? "HOSTILE" : "MISSING"));
    }

    open();
    std::vector<juce::MemoryBlock> before;
    for (const auto& file : patches)
        before.push_back(bytes_of(file));
    collect(pack, "CREATE PACK ...");
    EXPECT_EQ(shown(), "red: ERROR - something went wrong - please check logfile.");
    for (std::size_t i = 0; i < patches.size(); ++i)
        EXPECT_EQ(bytes_of(patches[i]), before[i]) << patches[i].getFileName();
    // Only the four patches lie at the top of the pack, so the id with the path has produced no
    // file there.
    EXPECT_EQ(pack.getNumberOfChildFiles(juce::File::findFiles), 4);
    EXPECT_FALSE(missing.desc.get_file_in_dir(lane_folder).exists());
    // Sources are named by their lane: 2 for the damaged file and 0 for the description without
    // samples. No patch may be reported as saved again.
    EXPECT_THAT(logged().toStdString(),
                testing::AllOf(HasSubstr("Could not save lane source 2 for patch"), Not(HasSubstr("Resaved ")),
                               HasSubstr("Could not resolve save lane source 0 for patch")));
}

TEST_F(Saving, NoPatchChangesWhenTheLaneFolderCannotBeMade) {
    const auto pack = dir.getChildFile("Pack");
    const auto patch = write_patch(pack, "A");
    const auto before = bytes_of(patch);
    // A plain file takes the name of the folder that is needed, so the command must stop before it
    // touches a patch.
    pack.getChildFile("lane_sources").create();
    open();
    collect(pack, "CREATE PACK ...");
    EXPECT_EQ(shown(), "red: Could not create directory for lane sources!");
    EXPECT_EQ(bytes_of(patch), before);
}

TEST_F(Saving, ClosingTheEditorDropsWhatIsPending) {
    // A patch with the current name exists already, so the click on save in the list below leads
    // to the question about overwriting.
    write_patch(user_dir, state.get_patch_name());
    // Each entry leaves something open or queued: a menu, a question, a dialog, a posted load, or
    // work that has not begun.
    const std::function<void()> pending[] = {
        [&] { click("patch_burger"); },
        [&] { click("save_patch"); },
        [&] { choose_command("MANAGE PATCH LOCATIONS ..."); },
        [&] { window().click(find("init")); },
        [&] { ProgressOverlay::run(editor(), "COLLECTING ... ", [] { FAIL() << "the work has begun"; }); },
    };
    for (const auto& start : pending) {
        open();
        start();
        close();
        // Gives leftover callbacks time to run after the editor has gone. The work of the overlay
        // fails the test if it starts.
        pump_for(100);
        EXPECT_FALSE(is_menu_open());
    }
    // The location dialog was closed without \"ok\", so its list must not have been stored.
    EXPECT_FALSE(processor.settings->containsKey(USER_PATCH_DIRS));
}

} // namespace
} // namespace zent
