/*
 * Parses colour texts line by line into one process-wide map and answers lookups by name. Text
 * from a resource and from a disk file takes the same path: read strips comments, read_line splits
 * and stores, and the version then rises. The updater's timer polls its file's date and runs that
 * path again when the date has moved.
 */
#include "uikit/look/colour_registry.h"

#include "core/file_input.h"
#include "core/resources.h"
#include "uikit/text_lines.h"

#include <optional>

namespace zent {

namespace {

constexpr juce::int64 MAX_COLOUR_FILE_BYTES = 1 << 20;

std::optional<juce::Colour> parse_colour_value(const juce::String& value) {
    const auto digits = value.startsWith("0x") ? value.substring(2) : value;
    // Exactly eight hex digits count as a literal, so FF102030 is a colour even without its 0x.
    if (digits.length() != 8 || !digits.containsOnly("0123456789ABCDEFabcdef"))
        return std::nullopt;
    return juce::Colour::fromString(digits);
}

} // namespace

ColourRegistry& ColourRegistry::instance() {
    static ColourRegistry registry;
    return registry;
}

juce::Colour ColourRegistry::get_colour(const juce::String& name) const {
    if (colours.empty())
        return {};
    const auto found = colours.find(name);
    return found != colours.end() ? found->second : juce::Colour(FALLBACK_ARGB);
}

void ColourRegistry::read(juce::InputStream& text) {
    while (!text.isExhausted())
        read_line(without_comment(text.readNextLine()));
    ++version;
}

void ColourRegistry::read_line(const juce::String& line) {
    const auto name = line.upToFirstOccurrenceOf("=", false, false).trim();
    const auto value = line.fromFirstOccurrenceOf("=", false, false).trim();
    if (!is_identifier(name) || !is_identifier(value))
        return;

    // The target must stand earlier in the text or come from an earlier read. An alias of a name
    // not yet known is stored as opaque red and stays so when that name is defined later.
    const auto target = colours.find(value);
    const auto alias = target != colours.end() ? target->second : juce::Colour(FALLBACK_ARGB);
    colours[name] = parse_colour_value(value).value_or(alias);
}

void read_named_colours(juce::InputStream& text) {
    ColourRegistry::instance().read(text);
}

void read_default_colours() {
    const auto bytes = find_resource("Colours_cpp");
    juce::MemoryInputStream text(bytes.data(), bytes.size(), false);
    read_named_colours(text);
}

void load_named_colours_from_file(const juce::File& file) {
    if (const auto text = open_file_input(file, MAX_COLOUR_FILE_BYTES)) {
        // Clearing waits until the file is open, so a file that can't be opened leaves the old
        // colours in place.
        ColourRegistry::instance().clear();
        read_named_colours(*text);
    }
}

void ColourRegistryUpdater::timerCallback() {
    const auto modified = file.getLastModificationTime();
    // The stored date starts at the epoch, so the first tick loads a file that exists.
    if (std::exchange(last_modified, modified) == modified)
        return;

    load_named_colours_from_file(file);
    if (on_reloaded)
        on_reloaded();
}

} // namespace zent
