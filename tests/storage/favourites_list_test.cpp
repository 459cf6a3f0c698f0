/*
 * Checks the list of favourite patches against its properties file in a temporary home. Changes go
 * through one or two list objects, and the outcome is read from the file, from a list object or
 * from the announcements. The file is also filled by hand, with too many lines or with junk,
 * before a list reads it.
 */
#include "storage/favourites_list.h"

#include "storage/locations.h"
#include "support/fresh_home.h"

#include <gmock/gmock.h>

namespace zent {
namespace {

struct Favourites : testing::Test {
    juce::File patch(const juce::String& name) const { return home.dir.getChildFile(name + ".tarvo"); }

    // Opens the file anew, so it shows what was really written and not what a list object
    // remembers.
    static juce::StringArray stored_lines() {
        return juce::StringArray::fromLines(juce::PropertiesFile(favourites_file(), {}).getValue("FAVS"));
    }

    FreshHome home;
};

TEST_F(Favourites, ChangesOfTwoInstancesAllReachTheFileAtOnce) {
    FavouritesList first, second;
    first.add(patch("a"));
    second.add(patch("b"));
    first.add(patch("c"));
    second.remove(patch("c"));
    // Adding an entry again makes no duplicate but moves it to the front, so "b, a" becomes "a,
    // b".
    second.add(patch("a"));

    EXPECT_EQ(stored_lines(), juce::StringArray(patch("a").getFullPathName(), patch("b").getFullPathName()));
    EXPECT_TRUE(FavouritesList().contains(patch("b")));
}

TEST_F(Favourites, WhateverIsContainedCanBeRemoved) {
    FavouritesList list;
    list.add(patch("Pad"));
    // Whether case matters in paths depends on the platform, so the expectations follow the
    // comparison of juce::File.
    const bool is_same_file = patch("Pad") == patch("PAD");
    EXPECT_EQ(list.contains(patch("PAD")), is_same_file);

    list.remove(patch("PAD"));
    EXPECT_FALSE(list.contains(patch("PAD")));
    EXPECT_NE(list.contains(patch("Pad")), is_same_file);
}

TEST_F(Favourites, AFullListDropsItsOldest) {
    juce::StringArray lines{"", "not a path"};
    // The two junk lines make each name equal its line index. Patch 1999 is thus on the 2000th
    // line, the last one kept, and a new entry at the front pushes it out.
    while (lines.size() < FavouritesList::MAX_ENTRIES + 5)
        lines.add(patch(juce::String(lines.size())).getFullPathName());
    juce::PropertiesFile(favourites_file(), {}).setValue("FAVS", lines.joinIntoString("\n"));

    FavouritesList list;
    EXPECT_FALSE(list.contains({}));
    EXPECT_TRUE(list.contains(patch("1999")));
    EXPECT_FALSE(list.contains(patch("2000")));

    list.add(patch("new"));
    EXPECT_TRUE(list.contains(patch("1998")));
    EXPECT_FALSE(list.contains(patch("1999")));
}

TEST_F(Favourites, AnnouncesEveryRequestEvenOverAJunkFile) {
    ASSERT_TRUE(favourites_file().create() && favourites_file().replaceWithText("<junk"));
    FavouritesList list;
    Receiver receiver;
    testing::MockFunction<void(juce::String, bool)> heard;
    list._on_favourite_change.connect(&receiver, [&](const juce::File& file, bool is_favourite) {
        heard.Call(file.getFileName(), is_favourite);
        // The list has to be up to date by the time listeners are called.
        EXPECT_EQ(list.contains(file), is_favourite);
    });

    // Removing a file that was not in the list changes nothing but is still announced.
    EXPECT_CALL(heard, Call(juce::String("absent.tarvo"), false));
    EXPECT_CALL(heard, Call(juce::String("a.tarvo"), true));
    list.set_favourite(patch("absent"), false);
    list.set_favourite(patch("a"), true);
}

} // namespace
} // namespace zent
