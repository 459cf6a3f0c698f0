#include "uikit/sliders/labeled_slider.h"

#include "params/plugin_param.h"

namespace zent {

LabeledSlider::LabeledSlider(UiOwner& ui_owner, bool selectable)
    : SelectableLayout(ui_owner), Syncable(static_cast<Layoutable&>(*this)), slider(ui_owner), label(ui_owner) {
    sel_indicator.name = "slider_sel_indicator";
    add_child(&slider);
    add_child(&label);

    add_float_param("hide_label", hide_label);
    add_float_param("label_h", label_h);
    add_float_param("text_h", label.text_h);
    add_float_param("bar_margin_w", slider.S);
    add_float_param("bar_margin_h", slider.V);
    add_float_param("bar_margin_t", slider.T);
    add_float_param("bar_margin_b", slider.B);
    add_float_param("grab_size", slider.grab_size);
    add_float_param("with_frame", slider.with_frame);
    add_string_param("name", label.text);
    add_string_param("style", style_name);
    add_string_param("text_clr", text_clr);
    add_string_param("grab_clr", slider.grab_clr);
    add_string_param("slider_back_clr", slider.back_clr);
    add_string_param("bar_clr", slider.bar_clr);
    add_string_param("selected_clr", slider.selected_clr);

    if (selectable)
        owner.add_to_selection_group(SLIDER_GROUP, this);
}

LabeledSlider::~LabeledSlider() {
    unlink_all();
}

void LabeledSlider::sync_to(std::shared_ptr<PluginParam> new_param, ZentUndoManager* undo) {
    slider.sync_to(std::move(new_param), undo);
    label.set_text(get_param_desc(get_desc_id()).label);
}

juce::String LabeledSlider::get_desc_id() const {
    return get_param() != nullptr ? get_param()->value->get_type_id() : juce::String();
}

void LabeledSlider::set_tooltip(const juce::String& text) {
    tooltip = text;
    slider.set_tooltip(text);
    label.set_tooltip(text);
}

void LabeledSlider::on_params_applied() {
    if (style_name.isNotEmpty() && (slider.get_style() == nullptr || slider.get_style()->style_name() != style_name))
        slider.set_style(style_name);

    if (registered_style != slider.get_style()) {
        if (registered_style != nullptr)
            registered_style->remove_layout_params(*this);
        registered_style = slider.get_style();
        if (registered_style != nullptr)
            registered_style->add_layout_params(*this);
    }

    if (registered_style != nullptr)
        registered_style->load_resources();
    set_tooltip(tooltip);
}

void LabeledSlider::on_selection_changed(bool now_selected) {
    slider.selected = now_selected;
    update_label_colour();
    repaint();
}

void LabeledSlider::update_label_colour() {
    label.set_text_colour((slider.selected ? slider.selected_clr : text_clr).name);
}

void LabeledSlider::resized() {
    update_label_colour();

    const bool show_label = hide_label != 1.0f;
    label.setVisible(show_label);
    label.H = show_label ? label_h : 0.0f;
    slider.H = 1.0f - label.H;
    V_Layout::resized();

    // Which way the bar lies is known only now. The label of a lying bar starts where the bar starts.
    const bool upright = slider.get_style() != nullptr && slider.get_style()->vertical;
    label.h_just = upright ? 0.0f : -1.0f;
    label.S = upright ? 0.0f : slider.S;
    label.update_from_params();
    V_Layout::resized();
}

} // namespace zent
