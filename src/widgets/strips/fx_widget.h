#pragma once

#include "uikit/controls/svg_buttons.h"
#include "uikit/controls/text_label.h"
#include "uikit/layout/containers.h"
#include "uikit/ui_kit.h"

namespace zent {

/// One effect in the effect strip: its name, its input bus, and the triangles that show where its signal goes. It only
/// displays, and reports presses. Message thread.
class FxWidget : public H_Layout {
public:
    FxWidget(UiOwner& owner, const juce::String& kit_name, const juce::String& fx_name, int index);
    ~FxWidget() override;

    void set_on(bool is_on) { set_flag(on, is_on); }
    void set_selected(bool is_selected) { set_flag(selected, is_selected); }
    void set_rack_on(bool is_rack_on) { set_flag(rack_on, is_rack_on); }

    /// Counted from 0. With -1, the item shows no input.
    void set_input_bus(int bus);
    void set_connected_to_next(bool connected);

    /// Only the name travels with the mouse: the routing belongs to the position.
    void on_drag_start() override;

    /// Each carries the item's index. A handler may delete the item.
    Signal<int> _on_inp_symb_clicked{"FxWidget::_on_inp_symb_clicked"};
    Signal<int> _on_out_symb_clicked{"FxWidget::_on_out_symb_clicked"};
    Signal<int> _on_dwn_symb_clicked{"FxWidget::_on_dwn_symb_clicked"};

private:
    void set_flag(bool& flag, bool value);
    void update_colours();

    UiKit kit;
    SvgActionButton& input_symbol;
    SvgActionButton& out_symbol;
    SvgActionButton& down_symbol;
    TextLabel& name_label;
    TextLabel& input_label;

    bool on = true;
    bool selected = false;
    bool rack_on = true;
};

} // namespace zent
