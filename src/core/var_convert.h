#pragma once

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

#include <cmath>
#include <concepts>
#include <limits>
#include <utility>

// The stored forms of the values that records and trees hold. Any thread.

namespace zent {

/// Numbers, bools, texts and vars are stored as they are.
template <typename T>
juce::var to_var(const T& value) {
    return juce::var(value);
}

/// A binary block of the floats' bytes, with no header.
juce::var to_var(const juce::Array<float>& values);

/// An array of texts.
juce::var to_var(const juce::StringArray& texts);

/// The ARGB value as hexadecimal text.
juce::var to_var(juce::Colour colour);

/// JUCE casts a stored double to an integer as it is, which is undefined for NaN and beyond the integer's range, and
/// wraps a wider integer or a long text. Here every such number is clamped into the range, and NaN gives 0.
template <std::integral T>
requires(!std::same_as<T, bool>) T integer_of(const juce::var& value) {
    constexpr auto LOWEST = std::numeric_limits<T>::min();
    constexpr auto HIGHEST = std::numeric_limits<T>::max();
    if (!value.isDouble()) {
        const auto whole = static_cast<juce::int64>(value);
        if (std::cmp_less(whole, LOWEST))
            return LOWEST;
        return std::cmp_greater(whole, HIGHEST) ? HIGHEST : static_cast<T>(whole);
    }

    const auto number = static_cast<double>(value);
    if (std::isnan(number))
        return 0;
    if (number <= static_cast<double>(LOWEST))
        return LOWEST;
    // The highest 64-bit integer rounds up to 2^63 as a double, which is out of range again.
    if (number >= static_cast<double>(HIGHEST))
        return HIGHEST;
    return static_cast<T>(number);
}

/// The reverse of `to_var`. A void var gives zero, false or an empty value.
template <typename T>
T from_var(const juce::var& value) {
    if constexpr (std::integral<T> && !std::same_as<T, bool>)
        return integer_of<T>(value);
    else
        return static_cast<T>(value);
}

template <>
juce::String from_var<juce::String>(const juce::var& value);

/// Empty unless the var is a binary block of whole floats.
template <>
juce::Array<float> from_var<juce::Array<float>>(const juce::var& value);

/// The floats of such a block's bytes, which need not be aligned: empty unless they are whole floats.
juce::Array<float> floats_from_bytes(const void* bytes, size_t num_bytes);

template <>
juce::StringArray from_var<juce::StringArray>(const juce::var& value);

template <>
juce::Colour from_var<juce::Colour>(const juce::var& value);

/// The var as text. JUCE's own conversion casts a NaN to an int on the way, which is undefined; here it gives "nan".
juce::String text_of(const juce::var& value);

/// The text of every element; empty when the var holds no array.
juce::StringArray var_to_string_array(const juce::var& array);

/// For example "{ a, b }".
juce::String to_string(const juce::StringArray& texts);

} // namespace zent
