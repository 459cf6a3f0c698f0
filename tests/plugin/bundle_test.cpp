/*
 * Looks into the built bundle's resources for a complete PDF manual and for licence texts that are
 * not empty.
 */
#include "storage/locations.h"
#include "support/paths.h"

#include <gtest/gtest.h>

#include <string_view>

namespace zent {
namespace {

juce::File bundle_resource(const juce::String& path) {
    return built_bundle().getChildFile("Contents/Resources").getChildFile(path);
}

TEST(Bundle, HoldsAWholeManualUnderTheNameThatTheMenuOpens) {
    juce::MemoryBlock bytes;
    ASSERT_TRUE(bundle_resource(manual_file().getFileName()).loadFileAsData(bytes));

    const std::string_view pdf(static_cast<const char*>(bytes.getData()), bytes.getSize());
    EXPECT_TRUE(pdf.starts_with("%PDF-"));
    // A file cut short lacks this ending, even if its start is intact.
    EXPECT_TRUE(pdf.ends_with("%%EOF\n"));
    // Searches the raw bytes, so the image's dictionary must be uncompressed and spelt without a
    // space.
    EXPECT_NE(pdf.find("/Subtype/Image"), pdf.npos);
}

TEST(Bundle, HoldsTheLicences) {
    for (const juce::String name : {"LICENSE", "notices.txt", "typeface.txt"})
        EXPECT_GT(bundle_resource("licences/" + name).getSize(), 0) << name;
}

} // namespace
} // namespace zent
