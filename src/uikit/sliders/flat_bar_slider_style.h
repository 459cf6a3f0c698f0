#pragma once

#include "uikit/sliders/slider_style.h"

namespace zent {

/// A flat bar that is filled up to the modulated value, with a grab line at the set value. It stands upright in an area
/// that is narrower than it is high.
class FlatBarSliderStyle : public ISliderStyle {
public:
    void draw_slider(juce::Graphics& g, float value01, float modulated01, const SliderWidget& slider) override;
    void draw_value(juce::Graphics& g, float position01, const SliderWidget& slider) override;
    void set_area(juce::Slider& slider, juce::Rectangle<float> new_area) override;
    juce::String style_name() const override { return "bar"; }
    std::unique_ptr<ISliderStyle> clone() const override { return std::make_unique<FlatBarSliderStyle>(*this); }

private:
    /// The two levels dim a disabled slider.
    void draw_bar(juce::Graphics& g, float position01, const SliderWidget& slider, float disabled_back_level,
                  float disabled_bar_level) const;
    void fill_bar(juce::Graphics& g, bool bipolar, float position01) const;

    juce::Rectangle<float> area;
};

} // namespace zent
