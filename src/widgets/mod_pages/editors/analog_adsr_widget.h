#pragma once

#include "dsp/analog_adsr.h"
#include "params/plugin_param.h"
#include "uikit/layout/layoutable.h"
#include "widgets/services.h"

#include <optional>

namespace zent {

/// An envelope source's shape, as the generator plays it. Its three handles set the times and the sustain level, and
/// the regions between them the slopes. Message thread.
class AnalogADSRWidget : public juce::Component, public Layoutable {
public:
    AnalogADSRWidget(const Services& services, const juce::ValueTree& source_tree);
    ~AnalogADSRWidget() override { unlink_all(); }

    const EnvelopeCurve& get_curve() const { return curve; }

    /// The circle of a handle at one of the curve's samples.
    juce::Rectangle<float> handle_bounds(int sample) const;

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

    const std::shared_ptr<PluginParam> attack_s, decay_s, sustain, release_s, ratio_a, ratio_dr;
    Signal<> _on_shape_changed;

    NamedColour line_clr{"shade5"};
    NamedColour dot_clr{"shade5"};
    float dot_size = 0.03f; ///< A share of the height, as is `thick`.
    float thick = 0.01f;

private:
    struct DragMode {
        const char* undo_name;
        PluginParam* swept = nullptr;   ///< Moves with the distance dragged. May be null.
        juce::Point<float> direction{}; ///< The way in which `swept` rises.
        bool sets_sustain = false;      ///< To the pointer's height.
    };

    void recompute();
    DragMode drag_mode_at(juce::Point<float> position) const;

    float handle_diameter() const { return static_cast<float>(getHeight()) * dot_size; }
    float line_thickness() const { return static_cast<float>(getHeight()) * thick; }
    juce::Rectangle<float> curve_area() const;

    ZentUndoManager& undo;
    const NamedColour handle_fill{"panel_back_clr"};
    EnvelopeCurve curve;
    std::optional<DragMode> drag_mode;
    float value01_at_press = 0.0f;
};

} // namespace zent
