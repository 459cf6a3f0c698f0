/*
 * Checks the text conversions for single values, for a type with its own `to_string`, for joined
 * values and for `SHOW`.
 */
#include "core/to_string.h"

namespace zent {
namespace {

struct HasOwnText {
    juce::String to_string() const { return "works"; }
};

struct to_string_Test : juce::UnitTest {
    to_string_Test() : UnitTest("to_string_Test") {}

    void runTest() override {
        beginTest("to_string for numbers");
        expect_text(to_string(0.1f), "0.1");
        expect_text(to_string(1111), "1111");

        beginTest("to_string for strings");
        expect_text(to_string("a string"), "a string");

        beginTest("to_string for structs");
        expect_text(to_string(HasOwnText{}), "works");

        beginTest("more than one value");
        expect_text(to_string(1.1f, 2, 3.14), "1.1 2 3.1400000000");

        beginTest("SHOW macro");
        const float pi = 3.14f;
        expect_text(SHOW(pi), "pi = 3.14");
    }

    // Both parameters are `juce::String`, so literals are converted before `expectEquals`, which
    // needs two arguments of one type.
    void expect_text(const juce::String& actual, const juce::String& expected) { expectEquals(actual, expected); }
};

// Constructing a `UnitTest` enters it in JUCE's global list, where a runner finds it.
to_string_Test to_string_test;

} // namespace
} // namespace zent
