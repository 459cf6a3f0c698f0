#pragma once

#include "uikit/layout/layoutable.h"
#include "uikit/sync/syncable.h"

namespace zent {

/// A push button drawn as a cross. It is invisible while disabled. Message thread.
class RemoveActionButton : public juce::TextButton, public Layoutable, public SyncableButton {
public:
    explicit RemoveActionButton(UiOwner& owner);

    bool can_start_drag() const override { return false; }
    void paintButton(juce::Graphics& g, bool is_highlighted, bool is_down) override;

    float h_just = 0.0f;
    float v_just = 0.0f;
    float thick = 3.0f; ///< In percent of the cross's width.
    NamedColour active_clr{"remove_cross_active"};
    NamedColour hover_clr{"remove_cross_hoovered"};
    NamedColour clicked_clr{"remove_cross_clicked"};
};

} // namespace zent
