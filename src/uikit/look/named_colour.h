#pragma once

#include <juce_graphics/juce_graphics.h>

namespace zent {

/// A colour that is held by name. It is looked up when it is made and whenever `name` has changed, but not when the
/// registry changes. Message thread, or under the message-manager lock.
class NamedColour {
public:
    explicit NamedColour(juce::String colour_name);

    juce::Colour get() const;

    /// Looks the name up now.
    void refresh() const;

    juce::String name;

private:
    mutable juce::String resolved_name;
    mutable juce::Colour colour;
};

} // namespace zent
