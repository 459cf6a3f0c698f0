#pragma once

#include "params/dyn_params.h"
#include "params/plugin_param.h"
#include "uikit/layout/layoutable.h"
#include "widgets/services.h"

#include <array>
#include <vector>

// The three rows of a step sequencer. They line up when they are given the same width. Message thread.

namespace zent {

class LabeledSlider;
class ModSrcSteps;

/// One bar for each step, in groups of four. A drag sets the step under the pointer, and selects it for modulation.
class StepSeqWidget : public juce::Component, public Layoutable, public juce::Timer {
public:
    StepSeqWidget(const Services& services, const juce::ValueTree& source_tree);

    /// The sliders that stand for the steps in the editor's selection.
    void set_step_sliders(std::vector<LabeledSlider*> sliders) { step_sliders = std::move(sliders); }

    /// -1 between two bars, and outside.
    int step_at(float x) const;
    juce::Rectangle<float> step_bounds(int step) const;
    int count_active_steps() const;

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void timerCallback() override;

    const std::shared_ptr<PluginParam> n_steps;

    NamedColour bar_clr_back{"shade1"};
    NamedColour bar_clr_back_inact{"shade05"};
    NamedColour bar_clr_inactive{"shade2"};
    NamedColour bar_clr_active{"shade4"};
    NamedColour bar_clr_beat{"shade5"};
    NamedColour bar_clr_selected{"slider_selected"};
    NamedColour grab_clr{"shade7"};
    float bar_w = 0.9f;      ///< A share of a step's width.
    float group_gap = 0.1f;  ///< In step widths.
    float grab_size = 0.02f; ///< A share of the height.

private:
    struct Levels {
        int num_active = -1;
        std::array<float, NUM_STEP_PARAMS> plain{}, modulated{};

        bool operator==(const Levels&) const = default;
    };

    Levels read_levels() const;
    const NamedColour& bar_colour(int step) const;

    ZentUndoManager& undo;
    std::vector<std::shared_ptr<PluginParam>> steps;
    std::vector<LabeledSlider*> step_sliders;
    Levels drawn;
    int highlighted_step = -1;
};

/// A bar as long as the active steps, which sets their number.
class StepSeqRange : public juce::Component, public Layoutable {
public:
    StepSeqRange(const Services& services, const StepSeqWidget& steps);

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override { set_range_from_x(event.position.x); }
    void mouseUp(const juce::MouseEvent& event) override;

    NamedColour range_clr{"shade4"};

private:
    void set_range_from_x(float x);

    ZentUndoManager& undo;
    const StepSeqWidget& steps;
};

/// Marks the steps that are being played.
class StepStateWid : public juce::Component, public Layoutable, public juce::Timer {
public:
    StepStateWid(UiOwner& owner, const StepSeqWidget& steps, std::shared_ptr<const ModSrcSteps> source);

    void paint(juce::Graphics& g) override;
    void timerCallback() override;

    NamedColour step_clr{"shade4"};

private:
    const StepSeqWidget& steps;
    const std::shared_ptr<const ModSrcSteps> source;
    juce::Array<int> drawn_steps;
};

} // namespace zent
