#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace zent {

class Layoutable;
class SliderWidget;

/// How a `SliderWidget` is drawn. A style keeps no pointer to its widget. Message thread.
class ISliderStyle {
public:
    virtual ~ISliderStyle() = default;

    /// Whatever a slider looks like, it is dragged both horizontally and vertically, and has no text box.
    virtual void apply_to(juce::Slider& slider);

    /// Draws a slider that is bound to a parameter.
    virtual void draw_slider(juce::Graphics& g, float value01, float modulated01, const SliderWidget& slider) = 0;

    /// Draws a slider without a parameter.
    virtual void draw_value(juce::Graphics& g, float position01, const SliderWidget& slider) = 0;

    virtual void set_area(juce::Slider& slider, juce::Rectangle<float> area) = 0;

    /// The style's own parameters. They must be removed before the style dies.
    virtual void add_layout_params(Layoutable&) {}
    virtual void remove_layout_params(Layoutable&) {}

    /// Loads what those parameters name.
    virtual void load_resources() {}

    virtual juce::String style_name() const = 0;
    virtual std::unique_ptr<ISliderStyle> clone() const = 0;

    /// Set by `set_area` when the bar stands upright.
    bool vertical = false;
};

/// "bar" or "tarvo"; null for any other name.
std::unique_ptr<ISliderStyle> make_slider_style(const juce::String& name);

} // namespace zent
