/*
 * Shows one effect of the strip and passes presses on its symbols to the owner as signals with the
 * item's index. The constructor builds the parts in the kit and wires them; after that, the
 * setters change only what is shown. The three flags meet in update_colours(), which picks the
 * name's colour.
 */
#include "widgets/strips/fx_widget.h"

#include "uikit/layout/layout_reader.h"
#include "uikit/look/pictures.h"
#include "uikit/ui_owner.h"

namespace zent {

FxWidget::FxWidget(UiOwner& ui_owner, const juce::String& kit_name, const juce::String& fx_name, int index)
    : H_Layout(ui_owner), kit(kit_name),
      input_symbol(kit.make<SvgActionButton>("inp_symb", ui_owner, load_binary_svg("tri_fwd_svg"))),
      out_symbol(kit.make<SvgActionButton>("out_symb", ui_owner, load_binary_svg("tri_fwd_svg"))),
      down_symbol(kit.make<SvgActionButton>("down_symb", ui_owner, load_binary_svg("tri_down_svg"))),
      name_label(kit.make<TextLabel>("fx_name", ui_owner, fx_name.replaceCharacter('_', ' '))),
      input_label(kit.make<TextLabel>("input", ui_owner)) {
    kit.add(kit_name, this, false);
    owner.layout_reader().add_kit(kit);

    // The index is captured by value, so the widget reports the one it was built with, wherever it
    // is shown later.
    const auto report_press = [this, index](Layoutable& part, Signal<int>& signal) {
        part.observer._on_mouse_down.connect(this, [&signal, index] { signal.emit(index); });
    };
    report_press(input_symbol, _on_inp_symb_clicked);
    // Number and triangle share a signal, so a press on either means the input.
    report_press(input_label, _on_inp_symb_clicked);
    report_press(out_symbol, _on_out_symb_clicked);
    report_press(down_symbol, _on_dwn_symb_clicked);
    update_colours();
}

FxWidget::~FxWidget() {
    unlink_all();
}

void FxWidget::set_input_bus(int bus) {
    // Shown counted from 1: bus 0 reads "1". For -1 the text would be "0", but label and triangle
    // are hidden.
    input_label.set_text(juce::String(bus + 1));
    input_label.setVisible(bus >= 0);
    input_symbol.setVisible(bus >= 0);
}

void FxWidget::set_connected_to_next(bool connected) {
    out_symbol.setToggleState(connected, juce::dontSendNotification);
    down_symbol.setToggleState(!connected, juce::dontSendNotification);
}

void FxWidget::on_drag_start() {
    set_input_bus(-1);
    out_symbol.setVisible(false);
    down_symbol.setVisible(false);
}

// Recolours only if the value differs from the old one, which std::exchange returns.
void FxWidget::set_flag(bool& flag, bool value) {
    if (std::exchange(flag, value) != value)
        update_colours();
}

void FxWidget::update_colours() {
    // An effect that is on still gets the "off" colours while its rack is off.
    if (on && rack_on)
        name_label.set_text_colour(selected ? "fx_sel_clr" : "fx_label_clr_rack");
    else
        name_label.set_text_colour(selected ? "fx_sel_off_clr" : "fx_label_off_clr");
}

} // namespace zent
