#include "uikit/sliders/label_links.h"

#include "params/plugin_param.h"
#include "uikit/sliders/labeled_slider.h"

namespace zent {

void link_label_to_value_fn(Receiver* owner, LabeledSlider* slider, TextLabel* label,
                            std::function<juce::String()> resting_text, ValueToText value_to_text) {
    if (owner == nullptr || slider == nullptr || label == nullptr)
        return;

    slider->observer._on_mouse_drag.connect(owner, [=] {
        if (const auto& param = slider->get_param())
            label->set_text(value_to_text(param->get_unmodulated_value()));
    });
    slider->observer._on_mouse_up.connect(owner, [=] { label->set_text(resting_text()); });
}

void link_label_to_value(Receiver* owner, LabeledSlider* slider, TextLabel* label, const juce::String& resting_text,
                         ValueToText value_to_text) {
    link_label_to_value_fn(
        owner, slider, label, [resting_text] { return resting_text; }, std::move(value_to_text));
}

void link_label_to_value_default(Receiver* owner, LabeledSlider* slider, const juce::String& resting_text) {
    if (slider != nullptr)
        link_label_to_value(owner, slider, &slider->label, resting_text,
                            [slider](float real_value) { return default_value_text(*slider, real_value); });
}

juce::String default_value_text(const LabeledSlider& slider, float real_value) {
    const int decimals = slider.get_param() != nullptr ? slider.get_param()->desc.decimals : 1;
    return decimals > 0 ? juce::String(real_value, decimals) : juce::String(static_cast<int>(std::round(real_value)));
}

} // namespace zent
