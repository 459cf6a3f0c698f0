#include "screens/fx_strip_uix.h"

#include "core/tree_helpers.h"
#include "effects/fx_registry.h"
#include "effects/fx_strip_state.h"
#include "params/param_registry.h"
#include "params/plugin_param.h"
#include "processor/tarvo_model.h"
#include "screens/editor/tarvo_ui.h"
#include "uikit/layout/tabbed_layout.h"
#include "widgets/fx_page.h"
#include "widgets/strips/fx_widget.h"
#include "widgets/strips/strip_widget.h"

namespace zent {
namespace {

constexpr const char* STRIP = "fx_strip";
constexpr const char* PAGES = "fx_edit_pages";
constexpr const char* RACK_SWITCH = "fx_rack_on";
constexpr int TICKS_PER_REFRESH = 4;

} // namespace

void FxStripUix::on_timer() {
    if (++ticks_since_refresh == TICKS_PER_REFRESH) {
        ticks_since_refresh = 0;
        refresh_selection();
    }
}

void FxStripUix::connect_model() {
    auto& rack = *model.fx_strip;
    rack._on_fx_inserted.connect(this, [this](juce::ValueTree& fx_tree, int index) {
        add_fx_page(fx_tree, index);
        model.ui_state.fx_slot.set(index);
    });
    rack._on_fx_removed.connect(
        this, [this](juce::ValueTree& fx_tree, int) { get<TabbedLayout>(PAGES)->remove_tab(get_object_id(fx_tree)); });
    rack._on_change.connect(this, &FxStripUix::refresh_strip);
    rack._on_order_change_abort.connect(this, &FxStripUix::refresh_strip);
    model.param_registry->get(RACK_SWITCH)->value->_on_value01_changed.connect(this, [this](float) {
        refresh_strip();
    });
}

void FxStripUix::connect_ui_state() {
    model.ui_state.fx_slot._on_change.connect(this, [this](int) { refresh_selection(); });
}

void FxStripUix::connect_widgets() {
    auto& strip = *get<StripWidget>(STRIP);
    strip._on_item_changed_order.connect(this, &FxStripUix::reorder);
    strip._on_user_clicked_item.connect(this, &FxStripUix::on_item_clicked);
    strip.plus_button.observer._on_mouse_down.connect(this, &FxStripUix::show_add_menu);
}

void FxStripUix::sync_from_model() {
    for (int index = 0; index < model.fx_strip->get_num_slots(); ++index)
        add_fx_page(model.fx_strip->get_fx_tree(index), index);
    refresh_strip();
}

bool FxStripUix::is_rack_on() const {
    return model.param_registry->get(RACK_SWITCH)->get_value01() > 0.5f;
}

std::unique_ptr<FxWidget> FxStripUix::make_item(int index) {
    auto* rack = model.fx_strip.get();
    const auto slot = rack->get_slot_info(index);

    auto item = std::make_unique<FxWidget>(editor, "fx_item", slot.type, index);
    item->set_input_bus(slot.input);
    item->set_connected_to_next(slot.chained);
    item->set_rack_on(is_rack_on());
    item->set_tooltip("Drag to re-order. Click on the triangles to change the signal flow. "
                      "Click on the input number to toggle between bus 1 and bus 2.");
    item->_on_inp_symb_clicked.connect(rack, &FxStripState::toggle_input);
    item->_on_out_symb_clicked.connect(rack, &FxStripState::toggle_chained);
    item->_on_dwn_symb_clicked.connect(rack, &FxStripState::toggle_chained);
    return item;
}

void FxStripUix::add_fx_page(const juce::ValueTree& fx_tree, int index) {
    get<TabbedLayout>(PAGES)->add_tab(create_fx_page(editor.services, fx_tree), get_object_id(fx_tree));
    if (const auto fx_on = model.fx_strip->get_fx_on_param(index))
        fx_on->value->_on_value01_changed.connect_async(this, [this](float) { refresh_selection(); });
}

void FxStripUix::refresh_strip() {
    auto& strip = *get<StripWidget>(STRIP);
    strip.remove_all_items();
    for (int index = 0; index < model.fx_strip->get_num_slots(); ++index)
        strip.insert_item(make_item(index), index);

    refresh_labels();
    refresh_selection();
}

void FxStripUix::refresh_labels() {
    const auto light = [this](const char* id, bool lit, const char* lit_colour) {
        if (auto* label = get<TextLabel>(id))
            label->set_text_colour(lit ? lit_colour : "shade3");
    };

    light("fx_rack_label", is_rack_on(), "shade6");
    for (const auto* id : {"lb_out_1", "lb_pan_1"})
        light(id, model.fx_strip->is_bus_used(FxSlotInfo::BUS_1), "shade5");
    for (const auto* id : {"lb_out_2", "lb_pan_2"})
        light(id, is_rack_on() && model.fx_strip->is_bus_used(FxSlotInfo::BUS_2), "shade5");
}

void FxStripUix::refresh_selection() {
    const auto& rack = *model.fx_strip;
    auto& pages = *get<TabbedLayout>(PAGES);
    if (rack.get_num_slots() == 0) {
        pages.set_tab(FxStripState::NO_FX);
        return;
    }

    auto& selected = model.ui_state.fx_slot;
    if (selected.get() >= rack.get_num_slots())
        selected.set(0);

    int index = 0;
    for (auto* item : get<StripWidget>(STRIP)->get_items<FxWidget>()) {
        item->set_selected(index == selected.get());
        item->set_on(rack.is_fx_on(index));
        ++index;
    }
    pages.set_tab(rack.get_slot_info(selected.get()).object_id);
}

void FxStripUix::reorder(int from, int to) {
    model.fx_strip->reorder_fx(from, to);
    model.ui_state.fx_slot.set(to);
}

void FxStripUix::show_add_menu() {
    juce::PopupMenu menu;
    for (const auto& type : model.fx_registry->get_types())
        menu.addItem(type, [this, type] { model.fx_strip->add_fx(type); });
    show_menu(menu);
}

void FxStripUix::on_item_clicked(int index) {
    if (!is_right_button_down()) {
        model.ui_state.fx_slot.set(index);
        return;
    }

    // By its tree, because another effect may have taken the index by the time the user chooses.
    juce::PopupMenu menu;
    menu.addItem("REMOVE",
                 [this, fx_tree = model.fx_strip->get_fx_tree(index)] { model.fx_strip->remove_fx(fx_tree); });
    show_menu(menu);
}

void FxStripUix::show_menu(const juce::PopupMenu& menu) {
    editor.popups.show_menu(menu, juce::PopupMenu::Options().withMousePosition().withDeletionCheck(editor), *this);
}

} // namespace zent
