/*
 * Converts arrays, texts and colours to `juce::var` and back. Floats travel as a binary block,
 * string lists as an array of strings, colours as text; a var of the wrong form gives an empty
 * list, not an error.
 */
#include "core/var_convert.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace zent {

juce::var to_var(const juce::Array<float>& values) {
    // The var takes its own copy of the bytes as they lie in memory: 3 floats make a block of 12.
    return {values.data(), static_cast<size_t>(values.size()) * sizeof(float)};
}

juce::var to_var(const juce::StringArray& texts) {
    return juce::var(texts);
}

juce::var to_var(juce::Colour colour) {
    return colour.toString();
}

template <>
juce::String from_var<juce::String>(const juce::var& value) {
    return text_of(value);
}

template <>
juce::Array<float> from_var<juce::Array<float>>(const juce::var& value) {
    const auto* block = value.getBinaryData();
    return block != nullptr ? floats_from_bytes(block->getData(), block->getSize()) : juce::Array<float>();
}

juce::Array<float> floats_from_bytes(const void* bytes, size_t num_bytes) {
    // A size that is no whole number of floats is refused, not shortened: 10 bytes give an empty
    // array, not 2 floats. The last test is there because `juce::Array` counts in int.
    if (num_bytes == 0 || num_bytes % sizeof(float) != 0 || num_bytes / sizeof(float) > std::numeric_limits<int>::max())
        return {};
    // The bytes may lie anywhere in a file's block, so they are copied as bytes: a float read from them could be
    // misaligned.
    juce::Array<float> floats;
    floats.resize(static_cast<int>(num_bytes / sizeof(float)));
    std::memcpy(floats.data(), bytes, num_bytes);
    return floats;
}

template <>
juce::StringArray from_var<juce::StringArray>(const juce::var& value) {
    return var_to_string_array(value);
}

template <>
juce::Colour from_var<juce::Colour>(const juce::var& value) {
    // Reads the hexadecimal ARGB text that `to_var` writes, such as "ff336699".
    return juce::Colour::fromString(text_of(value));
}

juce::String text_of(const juce::var& value) {
    // NaN is spelled out here, so its text does not depend on how a double is formatted.
    return value.isDouble() && std::isnan(static_cast<double>(value)) ? juce::String("nan") : value.toString();
}

juce::StringArray var_to_string_array(const juce::var& array) {
    juce::StringArray texts;
    // `getArray` returns null for a var that is no array, which leaves the list empty.
    if (const auto* elements = array.getArray())
        for (const auto& element : *elements)
            texts.add(text_of(element));
    return texts;
}

juce::String to_string(const juce::StringArray& texts) {
    // The texts "a" and "b" give "{ a, b }"; an empty list leaves two blanks between the braces.
    return "{ " + texts.joinIntoString(", ") + " }";
}

} // namespace zent
