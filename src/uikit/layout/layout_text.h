#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

namespace zent {

/// One logical line of a layout text, with its macros expanded.
struct LayoutNode {
    juce::String raw_line;
    int line_number = 0; ///< Of the last physical line, counted from 1.
    int level = 0;
    juce::StringArray tokens; ///< The first is the head.

    const juce::String& head() const { return tokens[0]; }
};

using LayoutErrorHandler = std::function<void(const LayoutNode& where, const juce::String& message)>;

/// Splits a layout text into nodes. The grammar is described in docs/layout-text.md.
std::vector<LayoutNode> parse_layout_text(juce::InputStream& text, const LayoutErrorHandler& on_error);

} // namespace zent
