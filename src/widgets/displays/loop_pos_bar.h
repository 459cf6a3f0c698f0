#pragma once

#include "uikit/layout/layoutable.h"
#include "widgets/displays/loop_pos_updater.h"

#include <vector>

namespace zent {

/// The markers of a lane's start and loop points. A drag moves one of them or, from between the loop points, both of
/// those; it is one undo step. Message thread.
class LoopPosBar : public juce::Component, public Layoutable, public LoopPosUpdater {
public:
    explicit LoopPosBar(UiOwner& owner);
    ~LoopPosBar() override;

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent&) override { end_drag(); }

    NamedColour text_clr{"shade7"};
    NamedColour grab_clr{"shade7"};
    NamedColour mod_clr{"shade4"};
    float thick = 1.0f;
    float text_h = 0.7f; ///< A share of half the height.

private:
    /// It holds the parameter, since the bar may be bound to another lane during the drag.
    struct Dragged {
        std::shared_ptr<PluginParam> param;
        float value01_at_press;
    };

    void on_loop_pos_changed() override { repaint(); }
    void begin_drag(const juce::String& undo_name, std::initializer_list<std::shared_ptr<PluginParam>> params);
    void end_drag();

    void paint_markers(juce::Graphics& g, juce::Rectangle<float> row) const;
    void paint_labels(juce::Graphics& g, juce::Rectangle<float> row) const;

    std::vector<Dragged> dragged;
};

} // namespace zent
