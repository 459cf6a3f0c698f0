/*
 * Checks that moving a missing file to the trash reports failure and does not create the file.
 */
#include "platform/shell.h"
#include "support/fresh_home.h"

#include <gtest/gtest.h>

namespace zent {
namespace {

TEST(Trash, TakesNoFileThatIsNotThere) {
    const FreshHome home;
    const auto missing = home.dir.getChildFile("missing.tarvo");
    EXPECT_FALSE(move_to_trash(missing));
    EXPECT_FALSE(missing.exists());
}

} // namespace
} // namespace zent
