/*
 * Pins down how the storage code picks folders, names files, lists them and finds them by key.
 * Tests that need files make them in a fresh home folder and compare the returned paths with them,
 * while the last two work on lists in memory. Several tests depend on the order of their steps,
 * since one step changes the files or the list that the next one sees.
 */
#include "storage/file_listing.h"
#include "storage/file_names.h"
#include "storage/locations.h"
#include "storage/mru_list.h"
#include "storage/search_dirs.h"
#include "storage/search_folder_index.h"
#include "storage/settings.h"
#include "support/fresh_home.h"

#include <gtest/gtest.h>

namespace zent {
namespace {

using Files = juce::Array<juce::File>;

const juce::String KEY = "0123456789abcdef0123456789abcdef";

struct Folders : testing::Test {
    juce::File make(const juce::String& path) {
        // The path is joined by hand because getChildFile would take a name such as ~Pad.tarvo for
        // a path of its own, not for a child.
        const juce::File file(home.dir.getFullPathName() + "/" + path);
        EXPECT_TRUE(file.create());
        return file;
    }

    FreshHome home;
};

TEST_F(Folders, UserFoldersAreMadeOnDemand) {
    EXPECT_TRUE(user_data_dir().isAChildOf(home.dir));
    // Asking for the path alone makes no folder, unlike user_patches_dir() below.
    EXPECT_FALSE(favourites_file().getParentDirectory().exists());
    EXPECT_TRUE(user_patches_dir().isDirectory());
    EXPECT_TRUE(user_lane_sources_dir().isDirectory());
    EXPECT_EQ(downloads_dir(), home.dir.getChildFile("Downloads"));
}

TEST_F(Folders, TheFactoryRootCanBeMoved) {
    const auto before = factory_data_dir();
    set_factory_data_dir(home.dir);
    EXPECT_EQ(startup_patch_file(), home.dir.getChildFile("THE TARVO.tarvo"));
    EXPECT_EQ(factory_patches_dir(), home.dir.getChildFile("Factory Content/patches"));
    set_factory_data_dir({});
    EXPECT_EQ(factory_data_dir().getFileName(), "Tarvo");
    // The root is shared by the whole program, so it is put back for the tests that follow.
    set_factory_data_dir(before);
}

TEST_F(Folders, ASettingLandsAtOnceAndIsFoundInAnyCase) {
    const auto settings = open_settings_file();
    settings->setValue("PACK_DIRS", "a\nb");
    // No save is called: setValue alone has written the file, and a second object then reads it
    // while the first is still open.
    EXPECT_TRUE(settings_file().existsAsFile());
    EXPECT_EQ(open_settings_file()->getValue("pack_dirs"), "a\nb");
}

TEST_F(Folders, APlainNameStaysInItsFolder) {
    for (const auto* name : {"a.tarvo", "~", "~root", "..a", " a b"}) {
        EXPECT_EQ(child_file(home.dir, name).getParentDirectory(), home.dir) << name;
        EXPECT_EQ(child_file(home.dir, name).getFileName(), name);
    }
    for (const auto* name : {"", ".", "..", ".. ", "../a", "a/b", "/etc"})
        EXPECT_EQ(child_file(home.dir, name), juce::File()) << name;
    EXPECT_EQ(child_file({}, "a"), juce::File());
}

TEST_F(Folders, VersionsCountUpTheLastNumber) {
    // The rows share one home, so earlier files count: in the third, Bass 2 is taken and Bass 3
    // comes next. Leading zeros go, and as Lead 7 is free, 007 gives 7. The largest signed 64-bit
    // number still counts up, but the longer one is kept as text and gets a 2 of its own.
    const std::pair<const char*, const char*> cases[] = {
        {"Bass.tarvo", "Bass 2.tarvo"},
        {"Bass 2.tarvo", "Bass 3.tarvo"},
        {"Bass.tarvo", "Bass 3.tarvo"},
        {"Take 12b.tarvo", "Take 13b.tarvo"},
        {"Pad 2 mix4.tarvo", "Pad 2 mix5.tarvo"},
        {"Lead 007.tarvo", "Lead 7.tarvo"},
        {"~Pad.tarvo", "~Pad 2.tarvo"},
        {"Notes", "Notes 2"},
        {"Loop.mp3", "Loop 2.mp3"},
        {"9223372036854775807.tarvo", "9223372036854775808.tarvo"},
        {"99999999999999999999.tarvo", "99999999999999999999 2.tarvo"}};
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(versionize_file(make(name)), child_file(home.dir, expected)) << name;
}

TEST(FileNames, LegalNamesAndAudioExtensions) {
    EXPECT_EQ(make_legal_name(" a:b/c ", "PRESET"), "abc");
    EXPECT_EQ(make_legal_name("\"#@,;:<>*^|?\\/ ", "PRESET"), "PRESET");
    const auto long_word = juce::String::repeatedString("x", 39);
    // Of 45 characters 39 remain: the # is dropped, and the cut leaves no space at the end.
    EXPECT_EQ(make_legal_name("#" + long_word + " tail", "PRESET"), long_word);

    EXPECT_TRUE(is_audio_file("LOOP.WAV"));
    EXPECT_FALSE(is_audio_file("x.wave"));
}

TEST_F(Folders, ListingsAreSortedAndFilteredIgnoringCase) {
    const auto c = make("C.TARVO"), a = make("A.tarvo"), b = make("b.tarvo"), text = make("d.txt");
    const auto nested = make("sub/e.tarvo");

    EXPECT_EQ(list_matching_files(home.dir, false, {".tarvo"}), (Files{a, b, c}));
    EXPECT_EQ(list_matching_files(home.dir, true, {"*.tarvo"}), (Files{a, b, c, nested}));
    EXPECT_EQ(list_matching_files(home.dir, false, {}), (Files{a, b, c, text}));
    EXPECT_EQ(list_dirs(home.dir), Files{nested.getParentDirectory()});

    // The blank, the relative path and the plain file are skipped; only the last path is a folder
    // to list.
    const juce::StringArray folders{"", "relative", a.getFullPathName(), home.dir.getFullPathName()};
    EXPECT_EQ(list_folder_entries(folders, &juce::File::isDirectory), Files{nested.getParentDirectory()});
}

TEST_F(Folders, AKeyIsTheIdentifierBeforeTheLastExtension) {
    const SearchFolderIndex index("TRVLN");
    // No file is made for these paths, as the key comes from the name alone: loop_ in front is
    // ignored and upper case is lowered, but the 2 after the digits spoils the match.
    const std::pair<juce::String, juce::String> cases[] = {{"old.trvln/" + KEY + ".trvln", KEY},
                                                           {"loop_" + KEY.toUpperCase() + ".TrvLn", KEY},
                                                           {KEY + ".wav", ""},
                                                           {KEY + " 2.trvln", ""},
                                                           {"abc.trvln", ""}};
    for (const auto& [path, key] : cases)
        EXPECT_EQ(index.key_of_file(home.dir.getChildFile(path)), key) << path;
}

TEST_F(Folders, TheIndexFollowsNewAndMovedFiles) {
    SearchFolderIndex index(".trvln");
    make("first/sub/" + KEY + ".trvln");
    // The folder second does not exist yet but is kept, and the repeated first is not added again.
    for (const auto* folder : {"first", "second", "first"})
        index.add_folder(home.dir.getChildFile(folder).getFullPathName());
    EXPECT_EQ(index.get_folders().size(), 2);
    EXPECT_EQ(index.find(KEY), "");

    const auto second = make("second/" + KEY + ".trvln");
    // lookup answers from what is already indexed, while find also notices files that came or
    // moved since.
    EXPECT_EQ(index.lookup(KEY), "");
    EXPECT_EQ(index.find(KEY), second.getFullPathName());

    const auto first = home.dir.getChildFile("first/" + KEY + ".trvln");
    ASSERT_TRUE(second.moveFileTo(first));
    EXPECT_EQ(index.find(KEY), first.getFullPathName());

    // Both folders now hold the key, and the one added first wins.
    ASSERT_TRUE(second.create());
    index.rescan();
    EXPECT_EQ(index.find(KEY), first.getFullPathName());
}

TEST(SearchDirs, TheSaveFolderSurvivesRemovals) {
    SearchDirs dirs;
    dirs.add("/factory", false, false, true);
    EXPECT_FALSE(dirs.is_valid());
    for (const auto* path : {"/a", "/b", "/c", "/a"})
        dirs.add(path, true, true, true);
    dirs.set_save_index(4);
    dirs.remove(4);
    EXPECT_EQ(dirs.dirs[dirs.save_index], "/c");

    // /c moves from position 3 to 2 here, and the save index has to move with it.
    dirs.remove(1);
    EXPECT_EQ(dirs.dirs[dirs.save_index], "/c");
    dirs.remove(2);
    EXPECT_EQ(dirs.dirs[dirs.save_index], "/b");
    EXPECT_TRUE(dirs.is_valid());
    dirs.remove(1);
    EXPECT_FALSE(dirs.is_valid());
}

TEST(MruList, KeepsTheNewestOnce) {
    MruList list{{}, 3};
    // All three kinds of line ending split the text, and d exceeds the limit of 3.
    list.set_lines("a\r\nb\rc\nd");
    EXPECT_EQ(list.to_lines(), "a\nb\nc");
    list.add(list.entries[1]);
    EXPECT_EQ(list.to_lines(), "b\na\nc");
    list.add("A");
    EXPECT_EQ(list.to_lines(), "A\nb\na");
    list.set_lines("");
    EXPECT_TRUE(list.entries.isEmpty());
}

} // namespace
} // namespace zent
