#include "state/state_bytes.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <string_view>

namespace zent {
namespace {

constexpr int MAX_XML_DEPTH = 64;

/// JUCE's parser recurses once for each level. Comments, declarations and the like are refused, since they could hide
/// closing tags from this count; the writer makes none but the XML header, and escapes '<' and '>' in values.
bool is_shallow_xml(std::string_view text) {
    int depth = 0;
    for (auto open = text.find('<'); open != text.npos; open = text.find('<', open + 1)) {
        const auto tag = text.substr(open + 1);
        char quote = 0;
        std::size_t length = 0;
        for (; length < tag.size() && (quote != 0 || tag[length] != '>'); ++length) {
            if (tag[length] == quote)
                quote = 0;
            else if (quote == 0 && (tag[length] == '"' || tag[length] == '\''))
                quote = tag[length];
        }

        if (length == 0 || tag.front() == '!' || (tag.front() == '?' && depth > 0))
            return false;
        if (tag.front() == '/')
            depth = std::max(0, depth - 1);
        else if (tag.front() != '?' && tag[length - 1] != '/' && ++depth > MAX_XML_DEPTH)
            return false;
        open += length;
    }
    return true;
}

} // namespace

juce::MemoryBlock state_to_bytes(const juce::ValueTree& state, bool as_xml) {
    juce::MemoryBlock bytes;
    if (as_xml) {
        juce::AudioProcessor::copyXmlToBinary(*state.createXml(), bytes);
    } else {
        juce::MemoryOutputStream stream(bytes, false);
        state.writeToStream(stream);
    }
    return bytes;
}

std::unique_ptr<juce::XmlElement> xml_from_state_bytes(const void* data, int size) {
    constexpr int HEADER_BYTES = 8;
    if (size <= HEADER_BYTES)
        return nullptr;

    const std::string_view block(static_cast<const char*>(data), static_cast<std::size_t>(size));
    return is_shallow_xml(block.substr(HEADER_BYTES)) ? juce::AudioProcessor::getXmlFromBinary(data, size) : nullptr;
}

} // namespace zent
