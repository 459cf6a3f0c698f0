#pragma once

#include <concepts>
#include <initializer_list>
#include <juce_core/juce_core.h>
#include <vector>

namespace zent {

inline juce::String to_string(const juce::String& text) {
    return text;
}
inline juce::String to_string(float value) {
    return juce::String(value);
}

inline juce::String to_string(double value) {
    constexpr int DECIMALS = 10;
    return juce::String(value, DECIMALS);
}

template <std::integral Integer>
juce::String to_string(Integer value) {
    return juce::String(+value);
}

/// The texts joined with single blanks; none is trimmed or left out.
inline juce::String to_string(const std::vector<juce::String>& texts) {
    return juce::StringArray(texts.data(), static_cast<int>(texts.size())).joinIntoString(" ");
}

inline juce::String to_string(std::initializer_list<juce::String> texts) {
    return to_string(std::vector(texts));
}

/// A type brings its own text as a member `to_string()`, or as a free function of that name in its namespace.
template <typename T>
requires requires(const T& value) {
    value.to_string();
}
juce::String to_string(const T& value) {
    return value.to_string();
}

/// The texts of several values, joined with single blanks.
template <typename First, typename Second, typename... Rest>
juce::String to_string(const First& first, const Second& second, const Rest&... rest) {
    return juce::String(to_string(first)) + " " + to_string(second, rest...);
}

} // namespace zent

/// A variable's name and value, for the log: "pi = 3.14".
#define SHOW(variable) ::zent::to_string(#variable, "=", variable)
