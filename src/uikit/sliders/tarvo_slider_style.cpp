#include "uikit/sliders/tarvo_slider_style.h"

#include "params/plugin_param.h"
#include "uikit/sliders/slider_widget.h"

namespace zent {

namespace {

/// The height of the slider at which a picture with scale 1 has its own size.
constexpr float REFERENCE_HEIGHT = 200.0f;

} // namespace

template <typename Visitor>
void TarvoSliderStyle::for_each_param(Visitor visit) {
    constexpr std::pair<const char*, Ends Picture::*> QUANTITIES[] = {
        {"R_", &Picture::rotation_degrees}, {"TX_", &Picture::x_offset}, {"TY_", &Picture::y_offset},
        {"SX_", &Picture::x_scale},         {"SY_", &Picture::y_scale},  {"AL_", &Picture::alpha}};

    for (auto& picture : pictures) {
        const juce::String letter = &picture == &pictures.front() ? "a" : "b";
        for (const auto& [prefix, quantity] : QUANTITIES) {
            visit(prefix + letter + "0", (picture.*quantity).at0);
            visit(prefix + letter + "1", (picture.*quantity).at1);
        }
        visit("file_" + letter, picture.file);
    }
    visit("non_bar_clr", non_bar_clr);
    visit("img_back_clr", img_back_clr);
    visit("orb_clr", orb_clr);
    visit("orb_area_w", orb_area_w);
    visit("orb_size", orb_size);
}

void TarvoSliderStyle::add_layout_params(Layoutable& layoutable) {
    for_each_param([&]<typename Member>(const juce::String& name, Member& member) {
        if constexpr (std::is_same_v<Member, float>)
            layoutable.add_float_param(name, member);
        else
            layoutable.add_string_param(name, member);
    });
}

void TarvoSliderStyle::remove_layout_params(Layoutable& layoutable) {
    for_each_param([&](const juce::String& name, auto&) { layoutable.remove_param(name); });
}

void TarvoSliderStyle::load_resources() {
    for (auto& picture : pictures)
        if (picture.file.isNotEmpty())
            picture.resource.load(picture.file);
}

void TarvoSliderStyle::set_area(juce::Slider& slider, juce::Rectangle<float> area) {
    full_area = area;
    bar_area = area.withTrimmedLeft(area.getWidth() * orb_area_w);
    vertical = true;
    slider.setSliderStyle(juce::Slider::RotaryHorizontalVerticalDrag);
}

void TarvoSliderStyle::draw_value(juce::Graphics& g, float position01, const SliderWidget& slider) {
    g.setColour(img_back_clr.get());
    g.fillRect(bar_area);
    draw_images(g, position01, slider);

    // What is not bar is covered up again.
    const auto bar = juce::Range<float>::between(slider.is_bipolar() ? 0.5f : 0.0f, position01);
    g.setColour(non_bar_clr.get());
    g.fillRect(bar_area.getProportion(juce::Rectangle(0.0f, 0.0f, 1.0f, 1.0f - bar.getEnd())));
    g.fillRect(bar_area.getProportion(juce::Rectangle(0.0f, 1.0f - bar.getStart(), 1.0f, bar.getStart())));

    g.setColour(img_back_clr.get());
    g.fillRect(full_area.withWidth(full_area.getWidth() * orb_area_w));
}

void TarvoSliderStyle::draw_slider(juce::Graphics& g, float value01, float modulated01, const SliderWidget& slider) {
    draw_value(g, value01, slider);

    const auto mark_at = [this](float position01, float height) {
        return bar_area.withHeight(height).translated(0.0f, (1.0f - position01) * (bar_area.getHeight() - height));
    };
    const float thickness = bar_area.getHeight() * slider.grab_size;
    g.setColour((slider.selected ? slider.selected_clr : slider.grab_clr).get());
    g.fillRect(mark_at(value01, thickness));

    if (slider.get_param() != nullptr && slider.get_param()->is_modulated()) {
        const float diameter = thickness * orb_size;
        g.setColour((slider.selected ? slider.selected_clr : orb_clr).get());
        g.fillEllipse(mark_at(modulated01, diameter).withWidth(diameter));
    }
}

void TarvoSliderStyle::draw_images(juce::Graphics& g, float position01, const SliderWidget& slider) const {
    const auto width = static_cast<float>(slider.getWidth());
    const auto height = static_cast<float>(slider.getHeight());
    const float size = height / REFERENCE_HEIGHT;
    const float amount01 = slider.is_bipolar() ? std::abs(position01 - 0.5f) * 2.0f : position01;

    for (const auto& picture : pictures) {
        const float angle = juce::degreesToRadians(picture.rotation_degrees.at(position01));
        const auto transform =
            juce::AffineTransform::rotation(angle, width * 0.5f, height * 0.5f)
                .scaled(size * picture.x_scale.at(position01), size * picture.y_scale.at(position01))
                .translated(width * picture.x_offset.at(position01), height * picture.y_offset.at(position01));
        if (!picture.resource.image.isValid() || transform.isSingularity())
            continue;

        g.setColour(juce::Colours::white.withAlpha(std::clamp(picture.alpha.at(amount01), 0.0f, 1.0f)));
        g.drawImageTransformed(picture.resource.image, transform);
    }
}

} // namespace zent
