#include "storage/favourites_list.h"
#include "storage/locations.h"
#include "storage/settings.h"
#include "support/fresh_home.h"

#include <gtest/gtest.h>

namespace zent {
namespace {

TEST(PropertiesFiles, ThatWouldExhaustTheStackAreNotParsed) {
    const std::string cases[] = {
        "<PROPERTIES>" + juce::String::repeatedString("<a>", 200'000).toStdString(),
        "<PROPERTIES><VALUE name='x' val='/on\xfc/e'/></PROPERTIES>",
        R"(<!DOCTYPE a [ <!ENTITY a "&a;" > ]><PROPERTIES><VALUE name="x" val="&a;"/></PROPERTIES>)",
    };
    for (const auto& text : cases) {
        const FreshHome home;
        const auto running = open_settings_file();
        running->setValue("key", 1);
        for (const auto& file : {settings_file(), favourites_file()})
            ASSERT_TRUE(file.replaceWithData(text.data(), text.size()));

        reload_settings(*running);
        EXPECT_EQ(running->getIntValue("key"), 1);
        EXPECT_EQ(open_settings_file()->getAllProperties().size(), 0);

        const auto patch = home.dir.getChildFile("patch");
        FavouritesList().add(patch);
        EXPECT_TRUE(FavouritesList().contains(patch));
    }
}

} // namespace
} // namespace zent
