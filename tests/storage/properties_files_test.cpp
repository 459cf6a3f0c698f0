/*
 * Checks that settings and favourites stay usable when their file must not be parsed, and that
 * both read what JUCE or a text editor may have written. Each round gets a fresh home, since the
 * files are changed behind the back of the classes. New objects are then opened to see what they
 * make of the bytes on disk.
 */
#include "storage/favourites_list.h"
#include "storage/locations.h"
#include "storage/settings.h"
#include "support/fresh_home.h"

#include <gtest/gtest.h>

namespace zent {
namespace {

TEST(PropertiesFiles, ThatWouldExhaustTheStackAreNotParsed) {
    // The cases are 200,000 unclosed elements, a byte that is not UTF-8 and an entity that refers
    // to itself.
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

        // A refused file leaves the loaded values alone, whereas settings opened anew start empty.
        reload_settings(*running);
        EXPECT_EQ(running->getIntValue("key"), 1);
        EXPECT_EQ(open_settings_file()->getAllProperties().size(), 0);

        const auto patch = home.dir.getChildFile("patch");
        // A refused file must not block later saves: the list writes over it, and a new list reads
        // the entry back.
        FavouritesList().add(patch);
        EXPECT_TRUE(FavouritesList().contains(patch));
    }
}

void put_byte_order_mark(const juce::File& file) {
    juce::MemoryBlock bytes("\xef\xbb\xbf", 3);
    // loadFileAsData appends, so the file's own bytes start at offset 3.
    ASSERT_TRUE(file.loadFileAsData(bytes));
    juce::MemoryBlock marked("\xef\xbb\xbf", 3);
    marked.append(bytes.begin() + 3, bytes.getSize() - 3);
    ASSERT_TRUE(file.replaceWithData(marked.getData(), marked.getSize()));
}

// As an older version wrote them through JUCE, and as a text editor may save them, with a byte-order mark.
TEST(PropertiesFiles, WrittenByJuceOrWithAByteOrderMarkAreRead) {
    for (const bool marked : {false, true}) {
        SCOPED_TRACE(marked ? "with a byte-order mark" : "as JUCE wrote it");
        const FreshHome home;
        const auto patch = home.dir.getChildFile("patch");
        FavouritesList().add(patch);
        settings_file().getParentDirectory().createDirectory();
        {
            juce::PropertiesFile::Options options;
            options.storageFormat = juce::PropertiesFile::storeAsXML;
            juce::PropertiesFile written(settings_file(), options);
            written.setValue("key", 7);
            ASSERT_TRUE(written.save());
        }
        if (marked)
            for (const auto& file : {settings_file(), favourites_file()})
                put_byte_order_mark(file);

        EXPECT_EQ(open_settings_file()->getIntValue("key"), 7);
        EXPECT_TRUE(FavouritesList().contains(patch));
    }
}

} // namespace
} // namespace zent
