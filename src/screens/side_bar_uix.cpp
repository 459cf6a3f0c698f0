/*
 * Keeps the list of patches in step with the search text, the filter buttons, the favourites and
 * the registered packs. The ui state holds the text and the filters: a click is copied into it by
 * `read_filter_buttons`, and `sync_filter_buttons` copies the other way. Changes then end in
 * `set_search_filter`, which lists the patches, narrows them by name and hands them to the widget.
 * When packs come or go, `refresh_packs` also redoes the buttons, since these belong to positions
 * and not to particular packs.
 */
#include "screens/side_bar_uix.h"

#include "patches/content_folders.h"
#include "patches/lane_exchange.h"
#include "patches/patch_display_cache.h"
#include "patches/patch_lists.h"
#include "platform/shell.h"
#include "processor/tarvo_model.h"
#include "screens/editor/tarvo_ui.h"
#include "screens/other_uix.h"
#include "screens/saving/save_uix.h"
#include "state/the_state.h"
#include "storage/locations.h"
#include "uikit/controls/text_buttons.h"
#include "uikit/controls/text_label.h"
#include "vocabulary/settings_keys.h"
#include "widgets/side_bar/side_bar.h"

namespace zent {
namespace {

// Positions count from 0, so "P_filter_0" stands for the first pack in the list.
juce::String pack_button_id(int position) {
    return "P_filter_" + juce::String(position);
}

/// Calls `visit` with the id of each filter button and the value that it stands for.
template <typename Visit>
void for_each_filter(UixState& state, Visit visit) {
    // The one place that pairs a button with its value. Wiring, reading and syncing all go through
    // it, so a further filter has to be added here.
    visit("u_filter", state.user_filter);
    visit("fav_search_fil", state.favourites_only);
    for (int position = 0; position < UixState::NUM_PACK_FILTERS; ++position)
        visit(pack_button_id(position), state.pack_filters[static_cast<std::size_t>(position)]);
}

void describe_pack(TextToggleButton& button, const juce::File& folder) {
    const PatchFolder pack(folder);
    button.text = pack.tag();
    button.update_text();
    // A pack whose folder is gone keeps its button, disabled, and the tooltip names the path that
    // can't be reached.
    button.setEnabled(folder.isDirectory());
    if (folder.isDirectory()) {
        button.set_tooltip("Click to exclude patches from the pack " + pack.label);
        button.tooltip_off = "Click to include patches from the pack " + pack.label;
    } else {
        button.set_tooltip("Cant access pack " + pack.folder);
    }
}

} // namespace

void SideBarUix::connect_model() {
    model.state->_on_patch_saved.connect(this, [this](const juce::File& file) {
        // The file has new content, so its cached entry goes first; the refresh could otherwise
        // pick up the old one.
        model.patch_display_cache->remove(file.getFullPathName());
        refresh();
    });
    if (auto* other = get_uix<OtherUix>())
        other->_on_favourites_edited.connect(this, &SideBarUix::refresh);
}

void SideBarUix::connect_ui_state() {
    // Only these two filters are followed here. Whoever changes a pack filter has to call
    // `refresh` as well, as the button handlers do.
    for (auto* filter : {&model.ui_state.user_filter, &model.ui_state.favourites_only})
        filter->_on_change.connect(this, [this](bool) { refresh(); });
}

void SideBarUix::connect_widgets() {
    if (auto* search = get<TextLabel>("search")) {
        search->_on_text_changing.connect(this, [this](const juce::String& text) { set_search_filter(text); });
        search->set_text(model.ui_state.search_text.get());

        // Escape takes the typing back without a signal. Posted, because the label decides on its text afterwards.
        const auto follow_label = editor.popups.guard(*this, [this, search] {
            // Equal texts mean that the list is already right, so typing that ends normally does
            // not build it a second time.
            if (search->text != model.ui_state.search_text.get())
                set_search_filter(search->text);
        });
        search->onEditorHide = [follow_label] { juce::MessageManager::callAsync(follow_label); };
    }
    on_press("search_symb", [this] { refresh(); });

    // By the release, a button has flipped itself. The star does so for any mouse button.
    for_each_filter(model.ui_state, [this](const juce::String& id, auto&) {
        if (auto* button = get<Layoutable>(id)) {
            auto& observer = button->observer;
            (id == "fav_search_fil" ? observer._on_mouse_up : observer._on_left_mouse_up).connect(this, [this] {
                // The order matters: `refresh` works from the ui state and would still use the old
                // filters if the buttons were read after it.
                read_filter_buttons();
                refresh();
            });
            // The others flip for the right button too, but that changes no filter.
            if (id != "fav_search_fil")
                observer.mouse_up.connect(this, [this](const juce::MouseEvent& event) {
                    // The filters still hold the old values, so showing them again undoes the
                    // flip.
                    if (event.mods.isRightButtonDown())
                        sync_filter_buttons();
                });
        }
    });
    // Captures the position and not the folder, because another pack may sit behind the button by
    // the time it is clicked.
    for (int position = 0; position < UixState::NUM_PACK_FILTERS; ++position)
        if (auto* button = get<Layoutable>(pack_button_id(position)))
            button->observer._on_right_mouse_down.connect(this, [this, position] { show_pack_menu(position); });

    if (auto* side_bar = get<SideBar>("sidebar")) {
        side_bar->_on_fav_toggle.connect(this, [this](const juce::File& file, bool is_favourite) {
            // Stored before the refresh, so that a patch which has just lost its star leaves a
            // list that shows favourites only.
            model.favourites.set_favourite(file, is_favourite);
            refresh();
        });
        side_bar->_on_double_click.connect(this, [this](const juce::File& file) {
            // Posted, so that the double click has been fully handled before the load begins. The
            // file is copied, because the reference need not last that long.
            juce::MessageManager::callAsync(editor.popups.guard(*this, [this, file] { load_patch(file); }));
        });
        side_bar->_on_menu_request.connect(this, &SideBarUix::show_patch_menu);
    }
}

void SideBarUix::set_search_filter(const juce::String& text) {
    // The setting asks for one strict order over all patches, so its opposite is what sorts per
    // folder.
    const bool sort_per_folder = !editor.settings()->getBoolValue(SORT_PATCHES_STRICTLY_ALPHABETICAL);
    // Kept as well as shown, because `SaveUix::step_patch` walks through the selection. If that is
    // empty, it makes a listing of its own.
    selection = filter_patches_by_name(
        model.list_all_patches(true, model.ui_state.favourites_only.get(), sort_per_folder), text);
    if (auto* side_bar = get<SideBar>("sidebar"))
        side_bar->set_patches(selection);
    model.ui_state.search_text.set(text);
}

void SideBarUix::refresh() {
    // Searches again with the stored text, so a change of filters or folders takes effect while
    // the search stays as typed.
    set_search_filter(model.ui_state.search_text.get());
}

void SideBarUix::refresh_packs() {
    // Removing a pack moves the later ones up: with packs A and B, B goes from position 1 to 0
    // once A is gone. Labels and toggle states are therefore both redone before the list.
    update_pack_filters();
    sync_filter_buttons();
    refresh();
}

void SideBarUix::read_filter_buttons() {
    // Taking over the buttons ends the extra filter, whatever they show.
    model.ui_state.extra_filter.set(false);
    for_each_filter(model.ui_state, [this](const juce::String& id, auto& filter) {
        // A filter whose button is missing from the layout keeps its value.
        if (const auto* button = get<juce::Button>(id))
            filter.set(button->getToggleState());
    });
}

void SideBarUix::sync_filter_buttons() {
    for_each_filter(model.ui_state, [this](const juce::String& id, const auto& filter) {
        // The notification does not lead back into the filters, because they are read on a mouse
        // release and not on a change of toggle state.
        if (auto* button = get<juce::Button>(id))
            button->setToggleState(filter.get(), juce::sendNotification);
    });
}

void SideBarUix::update_pack_filters() {
    if (auto* warning = get<juce::Component>("content_warn"))
        warning->setVisible(model.asks_for_pack());

    const auto packs = model.get_pack_dirs();
    for (int position = 0; position < UixState::NUM_PACK_FILTERS; ++position) {
        if (auto* button = get<TextToggleButton>(pack_button_id(position))) {
            // With two packs, positions 0 and 1 are shown and the rest hidden. The same comparison
            // keeps the access to `packs` below in range.
            button->setVisible(position < packs.size());
            if (position < packs.size())
                describe_pack(*button, packs[position]);
            button->repaint();
        }
    }
    // Remembered so that a right click finds the folder that its button shows, even if the model's
    // list has changed since.
    shown_packs = packs;
}

void SideBarUix::show_pack_menu(int position) {
    // A copy, because unregistering replaces `shown_packs` while the chosen entry is still
    // running.
    const auto folder = shown_packs[position];
    juce::PopupMenu menu;
    menu.addItem("REVEAL FOLDER", [this, folder] { editor.reveal_for_user(folder, "the pack folder"); });
    menu.addItem("UNREGISTER PACK", [this, folder] {
        unregister_pack(folder);
        juce::PopupMenu::dismissAllActiveMenus();
    });
    show_menu_at_mouse(menu);
}

void SideBarUix::show_patch_menu(SideBarElement& element) {
    // Tied to the element, which may be gone if the list changes while the menu is open.
    const auto options = juce::PopupMenu::Options().withTargetComponent(element).withMousePosition();
    editor.popups.show_menu(make_patch_menu(element.entry), options.withDeletionCheck(element), *this);
}

juce::PopupMenu SideBarUix::make_patch_menu(const PatchEntry& entry) {
    const auto file = entry.file;
    juce::PopupMenu menu;
    menu.addItem("LOAD PATCH", [this, file] { load_patch(file); });
    menu.addItem("MAKE THIS THE INIT PATCH", [this, file] {
        // Stores only the path and loads nothing, so the current sound stays as it is.
        editor.settings()->setValue(INIT_PATCH, file.getFullPathName());
        editor.settings()->saveIfNeeded();
    });
    menu.addSeparator();
    menu.addItem("TAKE ALL TIMBRES",
                 [this, file] { lane_exchange().take_all_timbres_from_patch(file, exchange_names::EXTRACT_TIMBRES); });
    menu.addItem("TAKE ALL ENVS", [this, file] {
        lane_exchange().take_all_envelopes_from_patch(file, exchange_names::EXTRACT_ENVELOPES);
    });
    menu.addItem("TAKE ALL ENVS AND TIMBRES", [this, file] {
        // Two steps for one command: the first carries the name for both, the second passes an
        // empty one.
        lane_exchange().take_all_timbres_from_patch(file, exchange_names::EXTRACT_BOTH);
        lane_exchange().take_all_envelopes_from_patch(file, {});
    });
    menu.addSeparator();
    menu.addItem("REVEAL DIR", [this, file] { editor.reveal_for_user(file, "the folder of the patch"); });
    if (entry.folder.is_pack()) {
        menu.addSeparator();
        menu.addItem("UNREGISTER PACK " + entry.folder.label,
                     [this, folder = juce::File(entry.folder.folder)] { unregister_pack(folder); });
    }
    menu.addSeparator();
    menu.addItem("MOVE TO TRASH", !touches_factory_content(file), false, [this, file] {
        // Greyed out above for factory content, yet tested again here, because time has passed
        // since the menu was built.
        if (!touches_factory_content(file))
            move_to_trash(file);
        refresh();
    });
    return menu;
}

void SideBarUix::load_patch(const juce::File& file) const {
    // Goes through `SaveUix`, which reports a failure and remembers the folder for its chooser.
    // Without that screen nothing is loaded.
    if (auto* saving = get_uix<SaveUix>())
        saving->load_patch(file);
}

void SideBarUix::unregister_pack(const juce::File& folder) {
    // On failure the buttons and the list stay as they were. On success the filter buttons have to
    // be assigned anew, which a plain `refresh` would not do.
    if (!model.unregister_pack(folder))
        return editor.show_error(
            model.content_folders->unsaved_settings_text("Could not unregister pack " + folder.getFullPathName()));
    refresh_packs();
}

} // namespace zent
