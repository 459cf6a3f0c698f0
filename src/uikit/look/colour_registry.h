#pragma once

#include <juce_events/juce_events.h>
#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <map>

namespace zent {

/// The named colours of the whole process. Message thread, or under the message-manager lock.
class ColourRegistry {
public:
    /// Opaque red, so that a misspelt name shows.
    static constexpr juce::uint32 FALLBACK_ARGB = 0xFFFF0000;

    static ColourRegistry& instance();

    /// The fallback for an unknown name, but transparent black while the registry is empty.
    juce::Colour get_colour(const juce::String& name) const;

    /// Adds or replaces the entries of a colour text. An alias is a copy of its target as that is at the time.
    void read(juce::InputStream& text);

    void clear() { colours.clear(); }
    int size() const { return static_cast<int>(colours.size()); }

    /// Starts at -1 and rises with every text read.
    int get_version() const { return version; }

private:
    void read_line(const juce::String& line);

    std::map<juce::String, juce::Colour> colours;
    int version = -1;
};

/// Reads lines of `name = 0xAARRGGBB` or `name = other_name` into the process's registry, and skips all others.
void read_named_colours(juce::InputStream& text);

/// Reads the embedded colour text. Call it before the first widget is made.
void read_default_colours();

/// Replaces all colours with those of the file, if it exists.
void load_named_colours_from_file(const juce::File& file);

/// Once its timer is started, reloads the colours whenever a file changes. Message thread.
class ColourRegistryUpdater : public juce::Timer {
public:
    explicit ColourRegistryUpdater(juce::File colour_file = {}) : file(std::move(colour_file)) {}

    void timerCallback() override;

    /// Called after every change of the file's date, also when the file is gone.
    std::function<void()> on_reloaded;

private:
    const juce::File file;
    juce::Time last_modified;
};

} // namespace zent
