/*
 * Copies six named colours into JUCE's current default look. The values are fixed at the time of
 * the call, so the registry must be filled first, and a later reload or another default look needs
 * a new call.
 */
#include "uikit/look/framework_colours.h"

#include "uikit/look/named_colour.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace zent {

void set_framework_colours() {
    static constexpr std::pair<int, const char*> COLOURS[] = {
        {juce::TextButton::buttonColourId, "panel_back_clr"}, {juce::ComboBox::outlineColourId, "shade3"},
        {juce::TextEditor::outlineColourId, "shade9"},        {juce::TextEditor::backgroundColourId, "shade1"},
        {juce::TextEditor::textColourId, "shade8"},           {juce::TextEditor::highlightColourId, "shade4"},
    };
    for (const auto& [colour_id, name] : COLOURS)
        juce::LookAndFeel::getDefaultLookAndFeel().setColour(colour_id, NamedColour(name).get());
}

} // namespace zent
