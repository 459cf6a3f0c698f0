#pragma once

#include "uikit/look/named_colour.h"
#include "uikit/look/pictures.h"
#include "uikit/sliders/slider_style.h"

#include <array>

namespace zent {

/// An upright bar that uncovers two pictures, which move with the value, and a dot for the modulated value.
class TarvoSliderStyle : public ISliderStyle {
public:
    void draw_slider(juce::Graphics& g, float value01, float modulated01, const SliderWidget& slider) override;
    void draw_value(juce::Graphics& g, float position01, const SliderWidget& slider) override;
    void set_area(juce::Slider& slider, juce::Rectangle<float> area) override;
    void add_layout_params(Layoutable& layoutable) override;
    void remove_layout_params(Layoutable& layoutable) override;
    void load_resources() override;
    juce::String style_name() const override { return "tarvo"; }
    std::unique_ptr<ISliderStyle> clone() const override { return std::make_unique<TarvoSliderStyle>(*this); }

private:
    /// What a quantity is at the two ends of the slider's travel.
    struct Ends {
        float at0 = 0.0f;
        float at1 = 0.0f;

        float at(float position01) const { return (1.0f - position01) * at0 + position01 * at1; }
    };

    struct Picture {
        Ends rotation_degrees, x_offset, y_offset, x_scale, y_scale, alpha;
        juce::String file;
        ResourceImage resource;
    };

    template <typename Visitor>
    void for_each_param(Visitor visit);

    void draw_images(juce::Graphics& g, float position01, const SliderWidget& slider) const;

    std::array<Picture, 2> pictures;
    juce::Rectangle<float> bar_area;
    juce::Rectangle<float> full_area;
    NamedColour non_bar_clr{"shade4"};
    NamedColour img_back_clr{"shade4"};
    NamedColour orb_clr{"slider_selected"};
    float orb_area_w = 0.2f;
    float orb_size = 3.0f;
};

} // namespace zent
