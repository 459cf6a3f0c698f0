/*
 * Runs a preset library through a real file in a temporary home: what one store saves, another
 * reads and extends. The cases go from plain appending to odd entries, foreign content, damaged
 * JSON and a folder that can't be written, where an add must fail.
 */
#include "patches/sub_preset.h"
#include "support/fresh_home.h"

#include <gtest/gtest.h>

namespace zent {
namespace {

struct SubPresetStoreTest : testing::Test, FreshHome {
    // The bases are built before the members, so dir exists by now. Its data folder does not.
    SubPresetStore store{dir.getChildFile("data/library.txt")};
    const SubPreset echo{"DELAY", "ECHO", {"dry_wet", "fb"}, {0.3, 0.6}};

    void write(const juce::String& text) { ASSERT_TRUE(store.file.create() && store.file.replaceWithText(text)); }
};

TEST_F(SubPresetStoreTest, AppendsToWhatOtherInstancesSaved) {
    // A preset without a name is accepted but not stored, so not even the file appears.
    EXPECT_TRUE(store.add({"DELAY", "", {"fb"}, {0.1}}).wasOk());
    EXPECT_FALSE(store.file.exists());

    EXPECT_TRUE(store.add(echo).wasOk());
    EXPECT_TRUE(SubPresetStore(store.file).add({"REVERB", "HALL", {"size"}, {1.0}}).wasOk());
    // This store must keep the REVERB entry that the other one wrote since its last add. The
    // repeated preset is kept as a second entry.
    EXPECT_TRUE(store.add(echo).wasOk());

    const auto delays = store.get_presets("DELAY");
    ASSERT_EQ(delays.size(), 2);
    EXPECT_EQ(delays[1].ids, echo.ids);
    EXPECT_EQ(delays[1].values, echo.values);
    EXPECT_EQ(store.get_presets("REVERB").size(), 1);
}

TEST_F(SubPresetStoreTest, ReadsPastOddEntries) {
    // Four entries count: ODD, BARE, NO ID and NO NUMBER. ODD gives fb = 0.5 from text, and its
    // trailing dry_wet, which has no value, is dropped.
    write(R"([7, ["DELAY"], ["delay", "OTHER", "fb", 1], ["DELAY", "ODD", "fb", "0.5", "dry_wet"],
              ["DELAY", "BARE", "fb"], ["DELAY", "NO ID", "", 1], ["DELAY", "NO NUMBER", "fb", "nan"]])");
    const auto presets = store.get_presets("DELAY");
    ASSERT_EQ(presets.size(), 4);
    EXPECT_EQ(presets[0].values, juce::Array{0.5});
    for (const auto& preset : presets)
        EXPECT_EQ(preset.is_valid(), preset.preset_name == "ODD") << preset.preset_name;
}

TEST_F(SubPresetStoreTest, KeepsContentThatIsNoArray) {
    write(R"({"note": "mine"})");
    EXPECT_TRUE(store.add(echo).wasOk());
    // The old object becomes element 0 of a new array, ahead of the added preset.
    EXPECT_EQ(juce::JSON::parse(store.file)[0]["note"].toString(), "mine");
    EXPECT_EQ(store.get_presets("DELAY").size(), 1);
}

TEST_F(SubPresetStoreTest, LeavesADamagedLibraryAsItIs) {
    // One text is cut off, the other nests half a million arrays.
    for (const auto& damaged :
         {juce::String(R"([["DELAY", "CUT", "fb")"), juce::String::repeatedString("[", 500'000)}) {
        write(damaged);
        EXPECT_TRUE(store.get_presets("DELAY").isEmpty());
        EXPECT_TRUE(store.add(echo).failed());
        EXPECT_TRUE(store.file.loadFileAsString() == damaged);
    }
}

TEST_F(SubPresetStoreTest, ReportsAFailedWrite) {
    ASSERT_TRUE(store.file.getParentDirectory().replaceWithText("a file in place of the folder"));
    EXPECT_TRUE(store.add(echo).failed());
}

} // namespace
} // namespace zent
