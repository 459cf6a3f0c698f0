/*
 * Reads a layout text line by line and returns its nodes in text order. Each logical line loses
 * its comment, its indentation becomes the level, and the rest is split into tokens. "SET" lines
 * yield no node but go into a macro table, which is applied to all nodes once the whole text has
 * been read.
 */
#include "uikit/layout/layout_text.h"

#include "uikit/text_lines.h"

#include <map>

namespace zent {

namespace {

constexpr int BLANKS_PER_LEVEL = 4;

using Macros = std::map<juce::String, juce::StringArray>;

// A physical line containing "&&" is continued by the next one. Joining removes every "&" from the
// result, single ones too.
juce::String read_logical_line(juce::InputStream& text, int& line_number) {
    auto physical = text.readNextLine();
    auto logical = physical;
    ++line_number;
    while (physical.contains("&&")) {
        physical = text.readNextLine();
        logical = (logical + physical).removeCharacters("&");
        ++line_number;
    }
    return logical;
}

/// Splits at white space outside quotes, and each word at its first "=".
juce::StringArray tokens_of(const juce::String& line) {
    juce::StringArray tokens;
    for (const auto& word : juce::StringArray::fromTokens(line, true)) {
        // W=2 and W = 2 give the same three tokens, since the empty halves around a lone "=" are
        // removed below. In text="a=b" only the first "=" splits.
        if (const int equals = word.indexOfChar('='); equals >= 0)
            tokens.addArray({word.substring(0, equals), juce::String("="), word.substring(equals + 1)});
        else
            tokens.add(word);
    }
    tokens.removeEmptyStrings(false);
    return tokens;
}

// Makes a single pass: a macro name inside a macro's body is left as it stands.
juce::StringArray expanded(const juce::StringArray& tokens, const Macros& macros) {
    juce::StringArray result;
    for (const auto& token : tokens) {
        if (const auto macro = macros.find(token); macro != macros.end())
            result.addArray(macro->second);
        else
            result.add(token);
    }
    return result;
}

} // namespace

std::vector<LayoutNode> parse_layout_text(juce::InputStream& text, const LayoutErrorHandler& on_error) {
    std::vector<LayoutNode> nodes;
    Macros macros;

    for (int line_number = 0; !text.isExhausted();) {
        LayoutNode node;
        node.raw_line = read_logical_line(text, line_number);
        node.line_number = line_number;

        const auto line = without_comment(node.raw_line);
        const auto content = line.trimStart();
        if (content.isEmpty())
            continue;

        const int indentation = line.length() - content.length();
        // The node is kept despite the error, with its level rounded down: 6 blanks give level 1.
        if (indentation % BLANKS_PER_LEVEL != 0)
            on_error(node, "invalid indentation");
        node.level = indentation / BLANKS_PER_LEVEL;
        node.tokens = tokens_of(content);

        if (node.head() == "SET") {
            // A later "SET" of the same name replaces the body for the whole text, including lines
            // above it.
            auto& body = macros[node.tokens[1]];
            body = node.tokens;
            body.removeRange(0, 2);
        } else {
            nodes.push_back(std::move(node));
        }
    }

    for (auto& node : nodes)
        node.tokens = expanded(node.tokens, macros);
    return nodes;
}

} // namespace zent
