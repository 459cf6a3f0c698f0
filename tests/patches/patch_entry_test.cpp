/*
 * Checks how patch names are reduced for searching and how folders are tagged.
 */
#include "patches/patch_entry.h"
#include "platform/data_roots.h"

#include <gtest/gtest.h>

namespace zent {
namespace {

TEST(PatchEntry, IsSearchedByItsReducedName) {
    const PatchEntry entry(user_home_root().getChildFile("Deep (Pad) #2.1+.tarvo"), {}, false);
    EXPECT_EQ(entry.key, "DEEP PAD 2.1+");
    EXPECT_TRUE(entry.matches("P PA"));
    // The key holds "PAD", but matching respects case, so the caller must upper-case the query
    // first.
    EXPECT_FALSE(entry.matches("pad"));
    EXPECT_TRUE(PatchEntry().matches(""));
}

TEST(PatchFolder, TagsShowWhereAPatchComesFrom) {
    const PatchFolder pack(user_home_root().getChildFile("_warm_keys"));
    EXPECT_TRUE(pack.is_pack());
    EXPECT_EQ(pack.label, "WARMKEYS");
    EXPECT_EQ(pack.tag(), "W");
    // The tag isn't always the label's initial: "MINE" gives "U".
    EXPECT_EQ(PatchFolder("/patches", "MINE").tag(), "U");
    EXPECT_EQ(PatchFolder().tag(), "-");
}

} // namespace
} // namespace zent
