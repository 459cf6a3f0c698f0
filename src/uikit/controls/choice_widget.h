#pragma once

#include "uikit/layout/layoutable.h"
#include "uikit/sync/float_value_syncer.h"
#include "uikit/sync/syncable.h"

namespace zent {

/// The name of a parameter's current choice over a row of dots. A press steps to the next choice, and a right press
/// opens a menu of all. Message thread.
class ChoiceWidget : public juce::Component, public Layoutable, public Syncable {
public:
    explicit ChoiceWidget(UiOwner& owner);
    ~ChoiceWidget() override;

    void sync_to(std::shared_ptr<PluginParam> new_param, ZentUndoManager* undo) override;

    /// Empty while unbound.
    const std::shared_ptr<PluginParam>& get_param() const { return param; }

    /// "???" while unbound.
    juce::String get_choice_text() const;

    void paint(juce::Graphics& g) override;

    NamedColour dot_on_clr{"dot_on_clr"};
    NamedColour dot_off_clr{"dot_off_clr"};
    NamedColour text_clr{"text_normal"};
    float text_h = 1.0f;
    float dot_area_h = 0.2f;
    float dot_size = 0.5f;

private:
    void on_press();
    void show_menu();
    void paint_dots(juce::Graphics& g, juce::Rectangle<float> row) const;

    std::shared_ptr<PluginParam> param;
    std::unique_ptr<FloatValueSyncer> syncer;
};

} // namespace zent
