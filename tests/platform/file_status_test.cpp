/*
 * Checks file kinds and the stamps used to notice that a file has changed: a stamp stays equal
 * while the file is left alone and differs after a rewrite.
 */
#include "platform/file_status.h"
#include "support/fresh_home.h"

#include <gtest/gtest.h>

namespace zent {
namespace {

TEST(FileStatus, TellsFilesFromFoldersAndSeesEveryRewrite) {
    const FreshHome home;
    const auto file = home.dir.getChildFile("a.zip");
    ASSERT_TRUE(file.replaceWithText("archive"));
    EXPECT_EQ(file_kind(file), FileKind::REGULAR_FILE);
    EXPECT_EQ(file_kind(home.dir), FileKind::FOLDER);
    EXPECT_EQ(file_kind(home.dir.getChildFile("missing")), FileKind::MISSING);
    // A default-made File has an empty path and counts as missing.
    EXPECT_EQ(file_kind(juce::File()), FileKind::MISSING);
    EXPECT_FALSE(file_stamp(home.dir.getChildFile("missing")));

    const auto before = file_stamp(file);
    ASSERT_TRUE(before);
    EXPECT_EQ(before->num_bytes, 7);
    EXPECT_EQ(file_stamp(file), before);

    // The same size and time of last change, which JUCE's times would not tell apart.
    const auto modified = file.getLastModificationTime();
    // Also 7 bytes, so the size can't give the rewrite away. With the time put back too, the stamp
    // must differ in something else or finer.
    ASSERT_TRUE(file.replaceWithText("ARCHIVE"));
    ASSERT_TRUE(file.setLastModificationTime(modified));
    const auto after = file_stamp(file);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->num_bytes, before->num_bytes);
    EXPECT_NE(after, before);
}

} // namespace
} // namespace zent
