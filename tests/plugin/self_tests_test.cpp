/*
 * Runs the JUCE unit tests linked into this program and compares the sections they report with a
 * fixed table. The same table then supplies texts to look for in the bytes of the built plug-in,
 * which shows that the tests are linked there too.
 */
#include "support/paths.h"

#include <gmock/gmock.h>

namespace zent {
namespace {

const std::map<std::string, std::vector<std::string>> SECTIONS = {
    {"to_string_Test",
     {"to_string for numbers", "to_string for strings", "to_string for structs", "more than one value", "SHOW macro"}},
    {"VarConverterTest", {"StringArray back and forth"}},
    {"MultiMonoSample_Test", {"tables have correct number, pitch, sample_rate and speed_rate"}},
    {"GrainList_Test", {"min_d0 works"}},
    {"ArrayHelperTest", {"Convert Array to var and back", "Store var as property in ValueTree and converts to XML"}},
    {"EigenTest", {"EigenTest - double", "EigenTest - float"}},
};

TEST(SelfTests, AllRunAndPass) {
    juce::UnitTestRunner runner;
    runner.setAssertOnFailure(false);
    runner.runAllTests();

    std::map<std::string, std::vector<std::string>> reported;
    for (int i = 0; i < runner.getNumResults(); ++i) {
        const auto& result = *runner.getResult(i);
        reported[result.unitTestName.toStdString()].push_back(result.subcategoryName.toStdString());
        EXPECT_EQ(result.failures, 0) << result.subcategoryName << ": " << result.messages.joinIntoString("\n");
        // A section that checks nothing has no failures either, so passes are asked for as well.
        EXPECT_GT(result.passes, 0) << result.subcategoryName;
    }
    // Whole maps are compared, so a section added, renamed, reordered or not run fails here until
    // SECTIONS agrees.
    EXPECT_EQ(reported, SECTIONS);
}

// The plug-in exports no way to its list of tests, but their texts are in it only if their objects are.
TEST(SelfTests, AreLinkedIntoThePlugIn) {
    const auto binaries = built_bundle().findChildFiles(juce::File::findFiles, true, "Tarvo.so;Tarvo.vst3");
    ASSERT_EQ(binaries.size(), 1);
    juce::MemoryBlock binary;
    ASSERT_TRUE(binaries[0].loadFileAsData(binary));

    // The length is given, since a binary holds zero bytes, at which a C string would end.
    const std::string_view bytes(binary.begin(), binary.getSize());
    for (const auto& [name, sections] : SECTIONS)
        EXPECT_NE(bytes.find(sections.front()), bytes.npos) << name;
}

} // namespace
} // namespace zent
