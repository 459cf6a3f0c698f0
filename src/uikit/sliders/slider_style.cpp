#include "uikit/sliders/slider_style.h"

#include "uikit/sliders/flat_bar_slider_style.h"
#include "uikit/sliders/tarvo_slider_style.h"

namespace zent {

void ISliderStyle::apply_to(juce::Slider& slider) {
    slider.setSliderStyle(juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle(juce::Slider::NoTextBox, true, 0, 0);
}

std::unique_ptr<ISliderStyle> make_slider_style(const juce::String& name) {
    if (name == "bar")
        return std::make_unique<FlatBarSliderStyle>();
    if (name == "tarvo")
        return std::make_unique<TarvoSliderStyle>();
    return nullptr;
}

} // namespace zent
