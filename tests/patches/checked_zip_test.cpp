/*
 * Gives an archive's only entry a name with a lone 0xE9 byte, which is not valid UTF-8, and
 * expects it to read as "é".
 */
#include "patches/packs/checked_zip.h"
#include "support/fresh_home.h"

#include <gtest/gtest.h>

namespace zent {
namespace {

TEST(CheckedZip, ReadsANameThatIsNoUtf8AsWesternText) {
    juce::ZipFile::Builder builder;
    builder.addEntry(new juce::MemoryInputStream("a", 1, false), 0, "Caf#", juce::Time(2020, 0, 1, 0, 0));
    juce::MemoryOutputStream stream;
    ASSERT_TRUE(builder.writeToStream(stream, nullptr));
    std::string bytes(static_cast<const char*>(stream.getData()), stream.getDataSize());
    // The name stands in the local header and again in the central directory, which rfind hits.
    // Four bytes replace four, so no offset moves.
    bytes.replace(bytes.rfind("Caf#"), 4, "Caf\xe9");

    const FreshHome home;
    const auto archive = home.dir.getChildFile("a.zip");
    ASSERT_TRUE(archive.replaceWithData(bytes.data(), bytes.size()));
    const CheckedZip zip(archive);
    ASSERT_EQ(zip.size(), 1);
    EXPECT_STREQ(zip.name(0).toRawUTF8(), "Caf\xc3\xa9");
}

} // namespace
} // namespace zent
