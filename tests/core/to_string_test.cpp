/*
 * Turns numbers, text, braced lists, two local types and a named variable into text with to_string
 * and SHOW, and compares each with its expected value.
 */
#include "core/to_string.h"

#include <gtest/gtest.h>

namespace zent {
namespace {

struct WithMember {
    juce::String to_string() const { return "member"; }
};

namespace elsewhere {
// Its conversion lies in a namespace that the test doesn't open, so to_string must find it through
// the type of its argument.
struct WithFreeFunction {};
juce::String to_string(const WithFreeFunction&) {
    return "free";
}
} // namespace elsewhere

TEST(ToString, ConvertsAndJoins) {
    const float pi = 3.14f;
    const std::pair<juce::String, const char*> cases[] = {
        {to_string(0.1f), "0.1"},
        {to_string(juce::int64{-5'000'000'000}), "-5000000000"},
        {to_string("a string"), "a string"},
        {to_string(1.1f, 2, 3.14), "1.1 2 3.1400000000"},
        {to_string(WithMember(), elsewhere::WithFreeFunction()), "member free"},
        {to_string({"a", "b ", "c"}), "a b  c"},
        {to_string({"a", "b"}), "a b"},
        {to_string({}), ""},
        {SHOW(pi), "pi = 3.14"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(text.toStdString(), expected);
}

} // namespace
} // namespace zent
