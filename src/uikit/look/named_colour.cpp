/*
 * Resolves a name through the registry and caches the result, so that get compares two strings and
 * searches the map only after a change of name. After a registry reload, refresh has to be called.
 */
#include "uikit/look/named_colour.h"

#include "uikit/look/colour_registry.h"

namespace zent {

NamedColour::NamedColour(juce::String colour_name) : name(std::move(colour_name)) {
    refresh();
}

juce::Colour NamedColour::get() const {
    if (name != resolved_name)
        refresh();
    return colour;
}

void NamedColour::refresh() const {
    colour = ColourRegistry::instance().get_colour(name);
    resolved_name = name;
}

} // namespace zent
