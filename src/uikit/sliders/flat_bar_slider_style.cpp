#include "uikit/sliders/flat_bar_slider_style.h"

#include "uikit/look/drawing.h"
#include "uikit/sliders/slider_widget.h"

namespace zent {

namespace {

constexpr float DISABLED_LEVEL = 5.0f / 7.0f;
constexpr float UNBOUND_DISABLED_BACK_LEVEL = 1.0f / 3.0f;
constexpr float UNBOUND_DISABLED_BAR_LEVEL = 1.0f / 4.0f;
constexpr juce::uint32 BEVEL_EDGE_ARGB = 0xFF535353;

juce::Colour dimmed(juce::Colour colour, float level) {
    const auto scaled = [level](juce::uint8 channel) { return static_cast<juce::uint8>(channel * level); };
    return {scaled(colour.getRed()), scaled(colour.getGreen()), scaled(colour.getBlue()), colour.getAlpha()};
}

juce::Colour dimmed_grey(juce::Colour colour, float level) {
    return dimmed(colour.withSaturation(0.0f), level);
}

} // namespace

void FlatBarSliderStyle::set_area(juce::Slider& slider, juce::Rectangle<float> new_area) {
    area = new_area;
    vertical = area.getWidth() < area.getHeight();
    slider.setSliderStyle(juce::Slider::RotaryHorizontalVerticalDrag);
}

void FlatBarSliderStyle::draw_slider(juce::Graphics& g, float value01, float modulated01, const SliderWidget& slider) {
    draw_bar(g, modulated01, slider, DISABLED_LEVEL, DISABLED_LEVEL);

    const float length = vertical ? area.getHeight() : area.getWidth();
    const float thickness = slider.grab_size * length;
    const float travel = length - thickness;
    g.setColour(slider.isEnabled() ? slider.grab_clr.get() : dimmed_grey(slider.grab_clr.get(), DISABLED_LEVEL));
    g.fillRect(vertical ? area.withHeight(thickness).translated(0.0f, (1.0f - value01) * travel)
                        : area.withWidth(thickness).translated(value01 * travel, 0.0f));
}

void FlatBarSliderStyle::draw_value(juce::Graphics& g, float position01, const SliderWidget& slider) {
    draw_bar(g, position01, slider, UNBOUND_DISABLED_BACK_LEVEL, UNBOUND_DISABLED_BAR_LEVEL);
}

void FlatBarSliderStyle::draw_bar(juce::Graphics& g, float position01, const SliderWidget& slider,
                                  float disabled_back_level, float disabled_bar_level) const {
    const bool enabled = slider.isEnabled();
    g.setColour(enabled ? slider.back_clr.get() : dimmed(slider.back_clr.get(), disabled_back_level));
    g.fillRect(area);

    g.setColour(enabled ? (slider.selected ? slider.selected_clr : slider.bar_clr).get()
                        : dimmed_grey(slider.bar_clr.get(), disabled_bar_level));
    fill_bar(g, slider.is_bipolar(), position01);

    if (slider.with_frame > 0.5f)
        draw_bevel_frame(g, area, juce::Colour(BEVEL_EDGE_ARGB), juce::Colours::black);
}

void FlatBarSliderStyle::fill_bar(juce::Graphics& g, bool bipolar, float position01) const {
    const auto span = juce::Range<float>::between(bipolar ? 0.5f : 0.0f, position01);
    g.fillRect(area.getProportion(vertical ? juce::Rectangle(0.0f, 1.0f - span.getEnd(), 1.0f, span.getLength())
                                           : juce::Rectangle(span.getStart(), 0.0f, span.getLength(), 1.0f)));
}

} // namespace zent
