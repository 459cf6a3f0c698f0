/*
 * Runs the storage functions against a real Linux file system and checks what is left on disk
 * afterwards. The fixture gives each test a home folder of its own, below which it makes the files
 * and links it needs. Failed writes are provoked with a file size limit that ends with its scope,
 * so the checks after it run without one.
 */
#include "platform/path_limits.h"
#include "storage/favourites_list.h"
#include "storage/file_listing.h"
#include "storage/file_names.h"
#include "storage/locations.h"
#include "storage/search_dirs.h"
#include "storage/whole_file.h"
#include "support/file_size_limit_linux.h"
#include "support/fresh_home.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace zent {
namespace {

struct LinuxFiles : testing::Test {
    juce::File make(const juce::String& path) {
        const auto file = home.dir.getChildFile(path);
        EXPECT_TRUE(file.create());
        return file;
    }

    FreshHome home;
};

TEST_F(LinuxFiles, AFullDiskKeepsTheOldBytes) {
    const auto file = make("a");
    ASSERT_TRUE(write_text_file(file, "old"));

    // One write that fits JUCE's buffer, and one that passes it by.
    for (const size_t size : {1000, 100'000}) {
        // The limit of 100 bytes is below both sizes, and it ends with the lambda, before the
        // checks touch the disk.
        const auto result = [&] {
            const FileSizeLimit limit(100);
            return write_whole_file(file, juce::MemoryBlock(size, true));
        }();
        EXPECT_TRUE(result.failed());
        EXPECT_EQ(file.loadFileAsString(), "old");
        // One entry means that the failed write left no temporary file beside the old one.
        EXPECT_EQ(list_all_folder_entries({home.dir.getFullPathName()}).size(), 1);
    }
}

TEST_F(LinuxFiles, AFullDiskKeepsTheOldFavourites) {
    FavouritesList list;
    for (int i = 0; i < 20; ++i)
        list.add(home.dir.getChildFile("patch " + juce::String(i) + ".tarvo"));
    const auto before = favourites_file().loadFileAsString();
    {
        // Half of the present text is too little for the same list plus one entry, so this save
        // cannot complete.
        const FileSizeLimit limit(static_cast<rlim_t>(before.length() / 2));
        list.add(home.dir.getChildFile("one more.tarvo"));
    }
    EXPECT_EQ(favourites_file().loadFileAsString(), before);
    EXPECT_EQ(favourites_file().getParentDirectory().getNumberOfChildFiles(juce::File::findFiles), 1);
    // A new list reads the file again, which shows that the kept text still parses.
    EXPECT_TRUE(FavouritesList().contains(home.dir.getChildFile("patch 0.tarvo")));
}

TEST_F(LinuxFiles, WritingKeepsLinksAndPermissions) {
    const auto target = make("elsewhere/a");
    const auto link = home.dir.getChildFile("link");
    ASSERT_TRUE(target.createSymbolicLink(link, false));
    // 0640 differs from the 0644 that a new file usually gets, so a replacement that lost the mode
    // would show below.
    ASSERT_EQ(chmod(target.getFullPathName().toRawUTF8(), 0640), 0);

    ASSERT_TRUE(write_text_file(link, "new"));
    EXPECT_TRUE(link.isSymbolicLink());
    EXPECT_EQ(target.loadFileAsString(), "new");
    struct stat status {};
    ASSERT_EQ(stat(target.getFullPathName().toRawUTF8(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

TEST_F(LinuxFiles, ListingsSkipHiddenFilesAndEndAtCycles) {
    const auto file = make("sub/a");
    const auto hidden = make(".hidden");
    // sub/up leads back to the home folder and sub/here to sub itself, so the file is also
    // reachable as sub/up/sub/a and so on without end, yet it must be listed once.
    ASSERT_TRUE(home.dir.createSymbolicLink(home.dir.getChildFile("sub/up"), false));
    ASSERT_TRUE(juce::File::createSymbolicLink(home.dir.getChildFile("sub/here"), ".", false));

    EXPECT_EQ(list_files(home.dir, true), juce::Array<juce::File>{file});
    EXPECT_TRUE(list_all_folder_entries({home.dir.getFullPathName()}).contains(hidden));
}

TEST_F(LinuxFiles, NamesFollowThePlatform) {
    EXPECT_EQ(file_from_path("~/a"), home.dir.getChildFile("a"));
    EXPECT_EQ(file_from_path("~no such user/a"), juce::File());
    EXPECT_EQ(settings_file(), home.dir.getChildFile(".config/Kelvaron/Tarvo/Tarvo.settings"));
    EXPECT_EQ(versionize_file(make("a:b 2.tarvo")).getFileName(), "a:b 3.tarvo");

    SearchDirs dirs;
    // Only a trailing slash tells /pads/ from /pads, so it counts as a repeat, while /Pads is a
    // folder of its own where case matters.
    for (const auto* path : {"/pads", "/Pads", "/pads/"})
        dirs.add(path, true, true, false);
    EXPECT_EQ(dirs.dirs, (juce::StringArray{"/pads", "/Pads"}));
}

TEST_F(LinuxFiles, AFileLiesBelowAFolderThatItsPathGoesThrough) {
    struct Case {
        const char* file;
        const char* folder;
        bool lies_below;
    };
    // Some pairs defeat a plain comparison of prefixes: /ab/c begins with /a but does not lie
    // below it, and /a//b/c lies below /a/b although the text differs.
    const Case cases[] = {
        {"/a/b", "/a", true},  {"/a/b/c", "/a", true},    {"/a", "/a", false},
        {"/a", "/a/b", false}, {"/ab/c", "/a", false},    {"/a/bc", "/a/b", false},
        {"/a", "/", true},     {"/a//b/c", "/a/b", true}, {"/A/b", "/a", false},
    };
    // The third name differs from the field's because lies_below would hide the function called in
    // the loop.
    for (const auto& [file, folder, lies_below_it] : cases) {
        EXPECT_EQ(lies_below(juce::File(file), juce::File(folder)), lies_below_it) << file << " in " << folder;
        EXPECT_EQ(juce::File(file).isAChildOf(juce::File(folder)), lies_below_it) << file << " in " << folder;
    }
    EXPECT_FALSE(lies_below(juce::File(), juce::File("/")));
    EXPECT_FALSE(lies_below(juce::File("/a"), juce::File()));
}

TEST_F(LinuxFiles, APathBeyondTheSystemsLimitNamesNoFile) {
    // The slash and the letters make exactly max_path_size() characters, the longest path
    // accepted.
    const auto at_limit = "/" + juce::String::repeatedString("a", max_path_size() - 1);
    EXPECT_EQ(file_from_path(at_limit), juce::File(at_limit));
    EXPECT_EQ(file_from_path(at_limit + "a"), juce::File());
    EXPECT_EQ(file_from_path("/" + juce::String::repeatedString("a/", 50'000)), juce::File());
}

} // namespace
} // namespace zent
