/*
 * Shows a parameter's current choice as text above a row of dots, one for each choice, and changes
 * it on a press. Until `sync_to` supplies a parameter, the text is a placeholder, no dots are
 * drawn and presses do nothing. A left press steps to the next choice and a right press opens a
 * menu; both write through the syncer, whose change signal causes the repaint.
 */
#include "uikit/controls/choice_widget.h"

#include "params/plugin_param.h"
#include "uikit/look/drawing.h"

namespace zent {

ChoiceWidget::ChoiceWidget(UiOwner& ui_owner) : Layoutable(ui_owner, *this), Syncable(static_cast<Layoutable&>(*this)) {
    add_string_param("dot_on_clr", dot_on_clr);
    add_string_param("dot_off_clr", dot_off_clr);
    add_string_param("text_clr", text_clr);
    add_float_param("text_h", text_h);
    add_float_param("dot_area_h", dot_area_h);
    add_float_param("dot_size", dot_size);
    observer._on_mouse_down.connect(this, &ChoiceWidget::on_press);
}

ChoiceWidget::~ChoiceWidget() {
    unlink_all();
}

// The parameter must not be null, as its value is used at once. Replacing the syncer also drops
// the old one's signal.
void ChoiceWidget::sync_to(std::shared_ptr<PluginParam> new_param, ZentUndoManager* undo) {
    param = std::move(new_param);
    syncer = std::make_unique<FloatValueSyncer>(param->value, undo);
    syncer->_on_float_value_changed.connect(this, [this](float) { repaint(); });
    repaint();
}

juce::String ChoiceWidget::get_choice_text() const {
    return param != nullptr ? param->get_choice_text() : "???";
}

void ChoiceWidget::on_press() {
    // The check for zero choices also protects the remainder below from a division by zero.
    if (param == nullptr || param->num_choices() == 0)
        return;

    if (is_right_button_down())
        show_menu();
    else
        syncer->set_value(static_cast<float>((param->get_choice_index() + 1) % param->num_choices()));
}

void ChoiceWidget::show_menu() {
    juce::PopupMenu menu;
    for (int index = 0; index < param->num_choices(); ++index) {
        // The menu outlives this call, so an item holds a safe pointer, which turns null if the
        // widget is deleted first.
        menu.addItem(param->desc.choices[index], [widget = SafePointer<ChoiceWidget>(this), index] {
            if (widget != nullptr)
                widget->syncer->set_value(static_cast<float>(index));
        });
    }
    menu.showMenuAsync(juce::PopupMenu::Options().withTargetComponent(this).withDeletionCheck(*this));
}

void ChoiceWidget::paint(juce::Graphics& g) {
    const auto bounds = getLocalBounds().toFloat();
    // `dot_area_h` is a share of the height: 0.25 of 100 leaves 75 for the text and 25 for the
    // dots.
    const auto text_area = bounds.withTrimmedBottom(dot_area_h * bounds.getHeight());

    g.setColour(text_clr.get());
    g.setFont(font_for(text_area.getHeight(), text_h));
    g.drawFittedText(get_choice_text(), text_area.toNearestInt(), juce::Justification::centred, 10);

    if (param != nullptr)
        paint_dots(g, bounds.withTop(text_area.getBottom()));
    paint_frame(g);
}

void ChoiceWidget::paint_dots(juce::Graphics& g, juce::Rectangle<float> row) const {
    const float side = row.getHeight();
    // Centres the square cells: 3 cells of 20 in a width of 100 start at (100 - 60) * 0.5 = 20.
    auto cell = row.withWidth(side).withX((row.getWidth() - static_cast<float>(param->num_choices()) * side) * 0.5f);
    for (int index = 0; index < param->num_choices(); ++index) {
        g.setColour((index == param->get_choice_index() ? dot_on_clr : dot_off_clr).get());
        g.fillEllipse(cell.withSizeKeepingCentre(side * dot_size, side * dot_size));
        cell.translate(side, 0.0f);
    }
}

} // namespace zent
