#pragma once

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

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

/// The reverse of `to_var`. A void var gives zero, false or an empty value.
template <typename T>
T from_var(const juce::var& value) {
    return static_cast<T>(value);
}

template <>
juce::String from_var<juce::String>(const juce::var& value);

/// Empty unless the var is a binary block of whole floats.
template <>
juce::Array<float> from_var<juce::Array<float>>(const juce::var& value);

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
