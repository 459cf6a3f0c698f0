/*
 * Works the browser's menus and commands on a Linux desktop whose path leads to one small script,
 * and checks what reaches the script and what is shown and logged when no opener is found. Further
 * tests cover the trash, saving on a full disk and JUCE's own file chooser. The fixture changes
 * PATH for the whole process and puts it back in its destructor. The opener runs as a separate
 * program, so its record is awaited and not read at once.
 */
#include "screens/dialogs/choosers.h"
#include "screens/dialogs/file_exists_dialog.h"
#include "support/file_size_limit_linux.h"
#include "support/screens/browser_rig.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace zent {
namespace {

/// The only program on the path is an opener that writes down its arguments, and fails for a PDF.
struct Desktop : testing::Test, BrowserRig {
    Desktop() {
        const auto opener = dir.getChildFile("bin/xdg-open");
        opener.create();
        // The count of arguments comes first, so "/a b" passed whole gives "1:/a b", while a split
        // path gives "2:/a". The line is written before the exit code is chosen, so a failing call
        // is recorded too.
        opener.replaceWithText("#!/bin/sh\necho \"$#:$1\" >> \"$HOME/opened\"\ncase $1 in *.pdf) exit 3; esac\n", false,
                               false, "\n");
        opener.setExecutePermission(true);
        setenv("PATH", opener.getParentDirectory().getFullPathName().toRawUTF8(), 1);
    }
    ~Desktop() override { setenv("PATH", old_path.toRawUTF8(), 1); }

    // Deletes the record after reading it, since the same folder can be expected twice in a row
    // and the older line would satisfy the second wait.
    void expect_opened(const juce::File& file) {
        const auto record = dir.getChildFile("opened");
        const auto line = "1:" + file.getFullPathName() + "\n";
        EXPECT_TRUE(pump_until([&] { return record.loadFileAsString().contains(line); })) << line;
        record.deleteFile();
    }

    // Member initializers run before the constructor's body, so this reads PATH before it is
    // replaced.
    const juce::String old_path = juce::SystemStats::getEnvironmentVariable("PATH", {});
};

TEST_F(Desktop, APathReachesTheOpenerAsOneArgumentAndNoShell) {
    // A shell would run the command in this name and split it at the semicolon and the spaces. The
    // script must get it back unchanged.
    const auto pack = make_pack("$(touch x) ; y");
    write_patch(pack, "Pad");
    model.register_pack(pack);
    open();

    window().right_click(find("P_filter_0"));
    choose_from_menu("REVEAL FOLDER");
    expect_opened(pack);
    window().right_click(row(0));
    choose_from_menu("REVEAL DIR");
    expect_opened(pack);
    choose_command("REVEAL CURRENT USER PATCH DIR");
    expect_opened(user_dir);
    choose_command("REVEAL LOGFILE");
    expect_opened(LogFile::location().getParentDirectory());

    // This directory is set through a free function and not through the fixture, so the test
    // itself has to put it back.
    const auto old_factory = factory_data_dir();
    set_factory_data_dir(dir.getChildFile("factory"));
    const auto manual = manual_file();
    manual.create();
    choose_command("OPEN MANUAL");
    expect_opened(manual);
    set_factory_data_dir(old_factory);
}

TEST_F(Desktop, WhatCannotBeOpenedOrShownIsNamedInRedAndLoggedWithItsPath) {
    const auto old_factory = factory_data_dir();
    set_factory_data_dir(dir.getChildFile("factory"));
    manual_file().create();
    const auto pack = make_pack("Strings");
    const auto patch = write_patch(pack, "Pad");
    model.register_pack(pack);
    open();
    // As on a desktop that has no opener at all.
    setenv("PATH", dir.getChildFile("nothing").getFullPathName().toRawUTF8(), 1);

    const auto expect_named = [&](const juce::String& command, const juce::String& text, const juce::File& file) {
        EXPECT_TRUE(message.is_error) << command;
        EXPECT_EQ(message.text, text);
        // The log has the same words with a colon before the path: "Can't show the log file
        // (/a/b)" on the screen needs "Can't show the log file: /a/b" in the log.
        const auto what = text.upToFirstOccurrenceOf(" (", false, false);
        EXPECT_TRUE(logged().contains(what + ": " + file.getFullPathName())) << what;
        // Cleared so that the next command cannot pass on the message of this one.
        message = {};
    };
    // The whole path, since a user looks for the file where the opener failed.
    const std::tuple<const char*, const char*, juce::File> cases[] = {
        {"OPEN MANUAL", "Can't open the manual", manual_file()},
        {"REVEAL LOGFILE", "Can't show the log file", LogFile::location()},
        {"REVEAL CURRENT USER PATCH DIR", "Can't show the patch folder", user_dir},
    };
    message = {};
    for (const auto& [command, text, file] : cases) {
        choose_command(command);
        expect_named(command, juce::String(text) + " (" + file.getFullPathName() + ")", file);
    }

    window().right_click(find("P_filter_0"));
    choose_from_menu("REVEAL FOLDER");
    expect_named("REVEAL FOLDER", "Can't show the pack folder (" + pack.getFullPathName() + ")", pack);
    window().right_click(row(0));
    choose_from_menu("REVEAL DIR");
    expect_named("REVEAL DIR", "Can't show the folder of the patch (" + patch.getFullPathName() + ")", patch);
    set_factory_data_dir(old_factory);
}

TEST_F(Desktop, TrashedPatchesLieInTheTrashWithTheirRecords) {
    const auto trash = dir.getChildFile(".local/share/Trash");
    // Both rounds trash a file of the same name from the same folder. The second gets ".2" in the
    // trash, while its record still gives the original path, with the space as %20.
    for (const juce::String name : {"My pad.tarvo", "My pad.2.tarvo"}) {
        write_patch(user_dir, "My pad");
        open();
        window().right_click(row(0));
        choose_from_menu("MOVE TO TRASH");
        EXPECT_EQ(listed(), "");
        EXPECT_GT(trash.getChildFile("files/" + name).getSize(), 0);
        EXPECT_THAT(
            trash.getChildFile("info/" + name + ".trashinfo").loadFileAsString().toStdString(),
            testing::MatchesRegex("\\[Trash Info]\nPath=/.*/My%20pad.tarvo\nDeletionDate=....-..-..T..:..:..\n"));
    }
}

TEST_F(Desktop, OverwritingOnAFullDiskShowsRedAndKeepsTheOldBytesAndTheMark) {
    // The file bears the name of the current patch, so saving runs into it and the dialog for
    // existing files comes up.
    const auto file = write_patch(user_dir, state.get_patch_name());
    const auto read_bytes = [&] {
        juce::MemoryBlock bytes;
        file.loadFileAsData(bytes);
        return bytes;
    };
    const auto old_bytes = read_bytes();
    open();
    set("cutoff", 777);
    click("save_patch");
    {
        // Half the old size makes the write stop partway. The limit ends with this block, before
        // the messages are pumped and the file is read back.
        const FileSizeLimit full_disk(old_bytes.getSize() / 2);
        window().click(*editor().get_file_exists_dialog().kit.find("overwrite"));
    }
    pump_messages();
    EXPECT_TRUE(message.is_error && message.text.startsWith("Save failed")) << message.text;
    EXPECT_EQ(read_bytes(), old_bytes);
    EXPECT_TRUE(state.is_dirty());
}

// With no chooser program on the path, JUCE shows its own.
TEST_F(Desktop, TheRealChooserLoadsAPatchAndClosesWithTheEditor) {
    const auto file = write_patch(user_dir, "CHOSEN");
    const auto open_chooser = [&]() -> juce::Component* {
        choose_command("LOAD PATCH ...");
        return dynamic_cast<juce::FileChooserDialogBox*>(juce::Component::getCurrentlyModalComponent());
    };
    open();
    auto* box = open_chooser();
    ASSERT_NE(box, nullptr);
    // Asked for while the first chooser is still open; the count of one shows that no second one
    // appears.
    editor().choosers.choose_folder("A second", dir, editor(), [](const juce::File&) {});
    EXPECT_EQ(editor().popups.count_open(), 1);

    for (auto* child : static_cast<juce::ResizableWindow*>(box)->getContentComponent()->getChildren())
        if (auto* browser = dynamic_cast<juce::FileBrowserComponent*>(child))
            browser->setFileName(file.getFileName());
    // Ends the dialog with the result of its OK button. The result arrives through the message
    // loop, hence the wait.
    box->exitModalState(1);
    EXPECT_TRUE(pump_until([&] { return editor().popups.count_open() == 0; }));
    EXPECT_EQ(state.patch_file, file);

    // This one is left open, so closing the editor has to dismiss it.
    ASSERT_NE(open_chooser(), nullptr);
    close();
    pump_messages();
    EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr);
}

} // namespace
} // namespace zent
