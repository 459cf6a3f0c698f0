#pragma once

#include <juce_core/juce_core.h>

namespace zent {

/// A line of a colour or layout text, up to its first "#" or "//". Quotes do not protect either.
inline juce::String without_comment(const juce::String& line) {
    return line.upToFirstOccurrenceOf("#", false, false).upToFirstOccurrenceOf("//", false, false);
}

/// Whether the text is made of ASCII letters, digits and underscores, and is not empty.
inline bool is_identifier(const juce::String& text) {
    return text.isNotEmpty() && text.containsOnly("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_");
}

} // namespace zent
