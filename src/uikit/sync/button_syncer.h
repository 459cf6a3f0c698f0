#pragma once

#include "uikit/sync/float_value_syncer.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace zent {

/// Keeps a button's toggle state and a switch in step; the switch is on above 0.5. Message thread.
class ButtonSyncer : public Receiver, private juce::Button::Listener {
public:
    /// The button must outlive the syncer. `undo` may be null.
    ButtonSyncer(std::shared_ptr<FloatValue> value, juce::Button& button, ZentUndoManager* undo);
    ~ButtonSyncer() override;

    bool next_click_joins_open_step = false;

private:
    void buttonClicked(juce::Button*) override;
    void show(bool on);

    juce::Button& button;
    FloatValueSyncer value_syncer;
    bool updating = false;
};

} // namespace zent
