/*
 * Takes a lock twice within one process, then again after release, and tries one on a folder.
 */
#include "platform/file_lock.h"
#include "support/fresh_home.h"

#include <gtest/gtest.h>

namespace zent {
namespace {

TEST(FileLock, IsHeldOnceAndTellsAHolderFromAFileThatCannotBeLocked) {
    const FreshHome home;
    const auto file = home.dir.getChildFile("lock");
    {
        const FileLock first(file);
        ASSERT_TRUE(first.is_held());
        EXPECT_FALSE(first.is_taken());

        const FileLock second(file);
        EXPECT_FALSE(second.is_held());
        EXPECT_TRUE(second.is_taken());
    }
    // Both locks went with the block, so the file can be locked again though it still exists.
    EXPECT_TRUE(FileLock(file).is_held());

    // Not held and not taken together mean that locking itself failed.
    const FileLock of_a_folder(home.dir);
    EXPECT_FALSE(of_a_folder.is_held());
    EXPECT_FALSE(of_a_folder.is_taken());
}

} // namespace
} // namespace zent
