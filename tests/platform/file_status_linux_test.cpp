/*
 * Builds links, pipes, sockets and a deep folder on a real file system, to check how files are
 * classified and that a temporary home cleans up after itself. The first test compares each name
 * with its expected kind, and the second lets a home go out of scope and looks at what is left.
 */
#include "platform/file_status.h"
#include "support/fresh_home.h"
#include "support/special_files_linux.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zent {
namespace {

TEST(FileStatus, FollowsLinksAndCountsPipesSocketsAndDevicesAsOther) {
    namespace fs = std::filesystem;
    const FreshHome home;
    const fs::path dir = home.dir.getFullPathName().toStdString();
    ASSERT_TRUE(home.dir.getChildFile("file").replaceWithText("x"));
    ASSERT_TRUE(make_pipe(dir / "pipe"));
    ASSERT_TRUE(make_socket(dir / "socket"));
    fs::create_symlink(dir / "file", dir / "to file");
    fs::create_symlink(dir, dir / "to folder");
    // A link to a device needs no special rights, unlike making a device node.
    fs::create_symlink("/dev/zero", dir / "to device");
    fs::create_symlink(dir / "pipe", dir / "to pipe");
    // The target is never made, so following the link finds nothing.
    fs::create_symlink(dir / "gone", dir / "dangling");

    const std::pair<const char*, FileKind> cases[] = {
        {"file", FileKind::REGULAR_FILE}, {"to file", FileKind::REGULAR_FILE}, {"to folder", FileKind::FOLDER},
        {"pipe", FileKind::OTHER},        {"socket", FileKind::OTHER},         {"to device", FileKind::OTHER},
        {"to pipe", FileKind::OTHER},     {"dangling", FileKind::MISSING},
    };
    for (const auto& [name, kind] : cases)
        EXPECT_EQ(file_kind(home.dir.getChildFile(name)), kind) << name;
}

// A test's home goes with all that the test left in it, however deep, and with nothing outside it.
TEST(FreshHome, TakesAwayEveryKindOfFileButNotWhatALinkInItLeadsTo) {
    namespace fs = std::filesystem;
    // Declared outside the block, so it outlives the inner home whose removal is tested.
    const FreshHome outside;
    ASSERT_TRUE(outside.dir.getChildFile("kept").replaceWithText("x"));
    juce::File gone;
    {
        const FreshHome home;
        gone = home.dir;
        // Deeper than a socket's address could name it.
        const fs::path deep = fs::path(home.dir.getFullPathName().toStdString()) / std::string(120, 'd');
        // The folder's name alone has 120 characters, while a Unix socket address on Linux holds a
        // path of 108 bytes.
        fs::create_directories(deep);
        ASSERT_TRUE(make_socket(deep / "socket"));
        ASSERT_TRUE(make_pipe(deep / "pipe"));
        fs::create_directory_symlink(outside.dir.getFullPathName().toStdString(), deep / "to outside");
    }
    EXPECT_FALSE(gone.exists());
    // Fails if the removal follows the link instead of deleting just the link.
    EXPECT_TRUE(outside.dir.getChildFile("kept").existsAsFile());
}

} // namespace
} // namespace zent
