/*
 * Mirrors the modulation sources of the patch as strip items and tab pages, and passes the user's
 * clicks and drags on to the state. The traffic is circular: a handler edits model.mod_strip,
 * whose signals then build, move or remove the widgets. Items are addressed by their place in the
 * strip, pages by the source's id. show_selection() brings page and mark into line after changes
 * of the sources, the selected id or the main tab.
 */
#include "screens/mod_sys_uix.h"

#include "core/lock_with_counter.h"
#include "core/tree_helpers.h"
#include "modulation/mod_src_provider.h"
#include "modulation/mod_src_registry.h"
#include "modulation/mod_strip_state.h"
#include "processor/tarvo_model.h"
#include "screens/editor/tarvo_ui.h"
#include "screens/main_tab_uix.h"
#include "state/zent_undo_manager.h"
#include "uikit/layout/tabbed_layout.h"
#include "uikit/sync/atv_syncer.h"
#include "vocabulary/state_ids.h"
#include "widgets/mod_pages/mod_src_page.h"
#include "widgets/strips/mod_src_widget.h"
#include "widgets/strips/strip_widget.h"

namespace zent {
namespace {

constexpr const char* STRIP = "mod_strip";
constexpr const char* PAGES = "tab_mod";
constexpr const char* MOD_TAB_BUTTON = "mod_btn";
constexpr int EXPRESSION_CONTROLLER = 11;

} // namespace

void ModSysUix::connect_model() {
    auto& sources = *model.mod_strip;
    // The item and the page must exist before show_selection() looks for them.
    sources._on_fx_inserted.connect(this, [this](juce::ValueTree&, int index) {
        build_item(index);
        show_selection();
    });
    sources._on_fx_removed.connect(this, &ModSysUix::remove_item);
    // The pages need no reordering, as they are found by id and not by place.
    sources._on_order_changed.connect(this, [this](int from, int to) { get<StripWidget>(STRIP)->move_item(from, to); });
    sources._selected_mod_src_uuid._on_change_trigger.connect(this, &ModSysUix::show_selection);
}

void ModSysUix::connect_ui_state() {
    auto& selected_slider = editor.get_selection_group(SLIDER_GROUP)->_the_selected;
    selected_slider._on_change.connect(this, [this](Selectable*) { editor.update_slider_name(); });
    model.ui_state.main_tab._on_change.connect(this, [this](const juce::String&) { show_selection(); });
}

void ModSysUix::connect_widgets() {
    auto& strip = *get<StripWidget>(STRIP);
    strip.plus_button.observer._on_mouse_down.connect(this, &ModSysUix::open_add_menu);

    // The first place is the main envelope's.
    strip.set_first_slot_movable(false);
    strip._on_item_changed_order.connect(this, [this](int from, int to) {
        // A drag from place 2 to 1 is passed on, but one from 1 to 0 or from 0 to 1 is not, so the
        // main envelope keeps its place in the state.
        if (from != 0 && to != 0 && from != to)
            model.mod_strip->reorder_mod_src(from, to);
    });
}

void ModSysUix::sync_from_model() {
    // Going upwards keeps each insertion at or behind the end of the items built so far.
    for (int index = 0; index < model.mod_strip->get_num_slots(); ++index)
        build_item(index);
    show_selection();
}

void ModSysUix::build_item(int index) {
    // An index beyond the last child gives an invalid tree, and nothing is built for it.
    const auto source = model.mod_strip->get_tree().getChild(index);
    if (!source.isValid())
        return;

    auto item = std::make_unique<ModSrcWidget>(editor, "mod_item", source);
    // Connected while this function still owns the item: after the move below, the pointer is
    // empty.
    connect_item(*item);
    get<StripWidget>(STRIP)->insert_item(std::move(item), index);
    get<TabbedLayout>(PAGES)->add_tab(create_mod_src_page(editor.services, model, source), get_object_id(source));
}

void ModSysUix::connect_item(ModSrcWidget& item) {
    const auto uuid = get_object_id(item.tree);
    item.value_bar.source = model.mod_src_provider->find_mod_src(uuid);
    item.dial.binder = std::make_shared<ATVSyncer>(uuid, editor.get_selection_group(SLIDER_GROUP)->_the_selected,
                                                   *model.mod_registry, item.dial, &model.undo_manager);
    item.kit.sync_all(item.tree, editor.services.param_registry);

    item.name_area.observer._on_mouse_down.connect(this, [this, uuid] {
        // The id is set before the tab, so when the click comes from another main tab, the change
        // of tab already shows the new source.
        model.mod_strip->_selected_mod_src_uuid.set(uuid);
        if (auto* tabs = get_uix<MainTabUix>())
            tabs->select_tab(MOD_TAB_BUTTON);
    });

    // The main envelope stays in the patch, so the function ends before the remove button and the
    // right-click menu are connected.
    if (item.tree.hasType(ids::MAIN_ADSR)) {
        item.remove_button.setEnabled(false);
        return;
    }

    // The removal deletes the item, so the handler holds the tree itself.
    item.remove_button.observer._on_mouse_down.connect(
        this, [this, source = item.tree] { model.mod_strip->remove_mod_src(source); });
    // The reference cannot outlive the item, since the signal that holds this handler belongs to
    // the item's own observer.
    item.observer._on_right_mouse_down.connect(this, [this, &item] { open_item_menu(item); });
}

void ModSysUix::remove_item(const juce::ValueTree& source, int index) {
    get<StripWidget>(STRIP)->remove_item(index);
    // The source has left the strip, but its tree still carries the id by which the page is found.
    get<TabbedLayout>(PAGES)->remove_tab(get_object_id(source));
    show_selection();
}

void ModSysUix::show_selection() {
    const auto uuid = model.mod_strip->_selected_mod_src_uuid.get();
    get<TabbedLayout>(PAGES)->set_tab(uuid);

    for (auto* item : get<StripWidget>(STRIP)->get_items<ModSrcWidget>()) {
        // The page is set even while another main tab is in front, but the items are suppressed
        // then, so the mark waits until the MOD tab comes back and this runs again.
        item->set_suppress_selection(model.ui_state.main_tab.get() != MOD_TAB_BUTTON);
        if (get_object_id(item->tree) == uuid)
            item->name_area.select();
    }
}

void ModSysUix::open_add_menu() {
    juce::PopupMenu menu;
    for (const auto& type : model.mod_src_registry->get_types()) {
        // The type is copied, because the menu's actions run after this loop has ended.
        const auto add = [this, type] { return model.mod_strip->add_mod_src(type); };

        if (type == ids::CC.toString()) {
            menu.addSeparator();
            menu.addItem("MODWHEEL", add);
            menu.addItem(type, [this, add] {
                // The lock covers both the adding and the controller number, so that code which
                // takes the same lock cannot meet the new source with its number not yet set. The
                // null undo manager keeps the number from being recorded as an undo step.
                const LockWithCounter::Guard guard(*model.state_lock);
                add().setProperty(ids::CC_NUM, EXPRESSION_CONTROLLER, nullptr);
            });
        } else if (type != ids::MAIN_ADSR.toString()) {
            menu.addItem(mod_src_display_name(type), add);
        }
    }
    editor.popups.show_menu(menu, juce::PopupMenu::Options().withMousePosition().withDeletionCheck(editor), *this);
}

void ModSysUix::open_item_menu(ModSrcWidget& item) {
    juce::PopupMenu menu;
    menu.addItem("REMOVE", [this, source = item.tree] { model.mod_strip->remove_mod_src(source); });
    // The menu closes if its item is deleted while it is open. Its action holds the tree and so
    // does not depend on the item.
    editor.popups.show_menu(menu, juce::PopupMenu::Options().withMousePosition().withDeletionCheck(item), *this);
}

} // namespace zent
