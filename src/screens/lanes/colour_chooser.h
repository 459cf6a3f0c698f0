#pragma once

#include "core/signal.h"

#include <juce_gui_extra/juce_gui_extra.h>

namespace zent {

class Popups;

/// A colour selector that reports its colour once, as it dies. Message thread.
class ColourChooser : public juce::ColourSelector {
public:
    explicit ColourChooser(juce::Colour initial);
    ~ColourChooser() override;

    Signal<juce::Colour> _on_clr_changed{"ColourChooser::_on_clr_changed"};
};

/// Opens a chooser in a call-out box that points at `target`. When the user dismisses the box, `on_chosen` gets the
/// colour, unless that is still the initial one.
void choose_colour(Popups& popups, Receiver& owner, const juce::Component& target, juce::Colour initial,
                   std::function<void(juce::Colour)> on_chosen);

} // namespace zent
