/*
 * Two JUCE unit tests take lists through a var and back: texts by `var_to_string_array`, and
 * floats by `to_var` and `from_var`. The float test then puts a larger block into a ValueTree and
 * looks at the XML that comes out.
 */
#include "core/var_convert.h"

#include <juce_data_structures/juce_data_structures.h>

namespace zent {
namespace {

struct VarConverterTest : juce::UnitTest {
    VarConverterTest() : UnitTest("VarConverterTest") {}

    void runTest() override {
        beginTest("StringArray back and forth");
        const juce::StringArray names{"Ada", "Ben", "Cleo", "Dan"};
        // An index past the end of a StringArray gives an empty string, so a lost element fails
        // the comparison below.
        const auto converted = var_to_string_array(juce::var(names));
        for (int i = 0; i < names.size(); ++i)
            expectEquals(converted[i], names[i]);
        expectEquals(to_string(names), juce::String("{ Ada, Ben, Cleo, Dan }"));
    }
};

struct ArrayHelperTest : juce::UnitTest {
    ArrayHelperTest() : UnitTest("ArrayHelperTest") {}

    void runTest() override {
        juce::Array<float> values{3.0f, 4.0f, 5.0f};

        beginTest("Convert Array to var and back");
        const auto converted = from_var<juce::Array<float>>(to_var(values));
        expectEquals(converted.size(), 3);
        for (int i = 0; i < values.size(); ++i)
            expectEquals(converted[i], values[i]);

        beginTest("Store var as property in ValueTree and converts to XML");
        // Keeps 3, 4 and 5 and fills up with zeros, which makes a block of 40,000 bytes.
        values.resize(10000);
        juce::ValueTree tree("test");
        tree.setProperty("array", to_var(values), nullptr);
        const auto text = tree.toXmlString();
        const auto parsed = juce::parseXML(text);
        expect(parsed != nullptr && parsed->hasAttribute("base64:array"));
        expect(text.contains("base64:array"));
    }
};

// Constructing a UnitTest enters it in JUCE's list of tests, so these objects must exist before
// the runner starts.
VarConverterTest var_converter_test;
ArrayHelperTest array_helper_test;

} // namespace
} // namespace zent
