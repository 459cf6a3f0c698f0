/*
 * Builds the patch menu afresh for each opening from the folders, the registered packs and the
 * settings, so nothing has to be kept up to date in between. `make_patch_menu` fixes the order and
 * the other methods append their sections to the menu that it passes in. Folders and packs without
 * patches are left out. The entries carry their actions as lambdas that run when the user chooses
 * them, long after the building is done, so they hold copies of files and values.
 */
#include "screens/saving/save_uix.h"

#include "lanes/lane_src_state_manager.h"
#include "processor/tarvo_model.h"
#include "screens/editor/tarvo_ui.h"
#include "state/the_state.h"
#include "storage/file_listing.h"
#include "storage/locations.h"
#include "vocabulary/product.h"
#include "vocabulary/settings_keys.h"

namespace zent {
namespace {

// 1.0 is also the scale that is stored when the user stops remembering the dimensions.
constexpr std::pair<const char*, float> UI_SCALES[] = {
    {"SCALE UI SMALL", 0.7f},
    {"SCALE UI NORMAL", 1.0f},
    {"SCALE UI BIG", 1.4f},
};

void add_unless_empty(juce::PopupMenu& menu, const juce::String& name, juce::PopupMenu sub_menu) {
    if (sub_menu.getNumItems() > 0)
        menu.addSubMenu(name, std::move(sub_menu));
}

} // namespace

void SaveUix::show_patch_menu() {
    // Shift counts at the moment of opening. Pressing it while the menu is already shown adds no
    // entry.
    const bool shift_is_down = juce::Desktop::getInstance().getMainMouseSource().getCurrentModifiers().isShiftDown();
    const auto options = juce::PopupMenu::Options().withTargetComponent(get<juce::Component>("patch_burger"));
    editor.popups.show_menu(make_patch_menu(shift_is_down), options.withDeletionCheck(editor), *this);
}

juce::PopupMenu SaveUix::make_patch_menu(bool with_create_pack) {
    juce::PopupMenu menu;
    // Asked once, because the answer places the registration entry either at the top or further
    // down. Two separate answers could differ and show it twice or not at all.
    const bool asks_for_pack = model.asks_for_pack();
    const auto add_registration = [&] {
        menu.addItem("REGISTER CONTENT PACK ...", [this] { register_pack(); });
        menu.addSeparator();
    };

    if (asks_for_pack)
        add_registration();
    // Patches that lie directly in the factory folder get no entry, unlike those directly in a
    // pack.
    add_sub_folders(menu, factory_patches_dir());
    add_packs(menu);
    add_user_patches(menu);
    menu.addSeparator();

    menu.addItem("SAVE", [this] { save_patch(); });
    menu.addItem("LOAD PATCH ...", [this] { choose_and_load_patch(); });
    menu.addItem("SAVE PATCH AS ...", [this] { export_patch(); });
    menu.addItem("LOAD INIT PATCH", [this] { model.load_init_patch(); });
    menu.addSeparator();
    add_toggles(menu);
    menu.addSeparator();

    menu.addItem("OPEN MANUAL", [this] { editor.open_for_user(manual_file(), "the manual"); });
    menu.addItem("REVEAL CURRENT USER PATCH DIR",
                 [this] { editor.reveal_for_user(model.get_user_patch_save_dir(), "the patch folder"); });
    menu.addItem("REVEAL LOGFILE", [this] { editor.reveal_for_user(LogFile::location(), "the log file"); });
    menu.addSeparator();

    if (!asks_for_pack)
        add_registration();
    menu.addItem("MANAGE PATCH LOCATIONS ...", [this] { edit_patch_locations(); });
    menu.addItem("MANAGE LAYER SOURCE LOCATIONS ...", [this] { edit_lane_source_locations(); });
    menu.addItem("COLLECT LAYER SOURCES ...", [this] { start_collect(false); });
    if (with_create_pack)
        menu.addItem("CREATE PACK ...", [this] { start_collect(true); });
    menu.addSeparator();

    add_size_entries(menu);
    menu.addSeparator();
    return menu;
}

juce::PopupMenu SaveUix::make_folder_menu(const juce::File& folder) {
    juce::PopupMenu menu;
    // Recursive, so patches from nested folders all land in this one menu without further levels.
    add_patches(menu, folder, true);
    return menu;
}

void SaveUix::add_patches(juce::PopupMenu& menu, const juce::File& folder, bool recursive) {
    for (const auto& file : filter_by_wildcard(list_files(folder, recursive), PATCH_FILE_EXTENSION))
        menu.addItem(file.getFileNameWithoutExtension().toUpperCase(), [this, file] {
            // Unlike `load_patch`, this writes no line on success and leaves the remembered
            // chooser folder as it is.
            if (const auto outcome = model.try_load_patch(file, true); outcome != PatchLoad::loaded)
                report_failed_load(file, outcome);
        });
}

void SaveUix::add_sub_folders(juce::PopupMenu& menu, const juce::File& folder) {
    for (const auto& sub_folder : list_dirs(folder))
        add_unless_empty(menu, sub_folder.getFileName().toUpperCase(), make_folder_menu(sub_folder));
}

void SaveUix::add_packs(juce::PopupMenu& menu) {
    bool any_added = false;
    for (const auto& folder : model.get_pack_dirs()) {
        juce::PopupMenu pack_menu;
        add_sub_folders(pack_menu, folder);
        add_patches(pack_menu, folder, false);
        if (pack_menu.getNumItems() == 0)
            continue;
        // `std::exchange` hands back the old value, so only the first pack that has patches gets a
        // separator before it. If the first of three packs is empty, the separator comes before
        // the second.
        if (!std::exchange(any_added, true))
            menu.addSeparator();
        menu.addSubMenu(PatchFolder(folder).label, std::move(pack_menu));
    }
    if (any_added)
        menu.addSeparator();
}

void SaveUix::add_user_patches(juce::PopupMenu& menu) {
    // Gathered apart first, because the number of filled folders decides the shape: with two, USER
    // holds a level for each; with one, it holds the patches directly; with none, there is no USER
    // entry.
    juce::PopupMenu folders;
    for (const juce::File folder : model.get_patch_search_dirs())
        add_unless_empty(folders, folder.getFileNameWithoutExtension().toUpperCase(), make_folder_menu(folder));

    // A single folder needs no level of its own.
    if (juce::PopupMenu::MenuItemIterator only(folders); folders.getNumItems() == 1 && only.next())
        menu.addSubMenu("USER", std::move(*only.getItem().subMenu));
    else
        add_unless_empty(menu, "USER", std::move(folders));
}

void SaveUix::add_toggles(juce::PopupMenu& menu) {
    menu.addItem("EMBED SAMPLES IN PATCH", true, model.lane_manager->get_embed_samples(), [this] {
        // Asked again when chosen, whereas the sort entry below flips the value that was read
        // while the menu was built.
        const bool embed = !model.lane_manager->get_embed_samples();
        model.lane_manager->set_embed_samples(embed);
        store_setting(SAVE_SAMPLES_IN_PATCH, embed);
    });

    const bool is_strict = editor.settings()->getBoolValue(SORT_PATCHES_STRICTLY_ALPHABETICAL);
    menu.addItem("SORT PATCHES STRICTLY ALPHABETICAL", true, is_strict, [this, is_strict] {
        // Stored before the refresh, because the side bar reads the order from this setting while
        // it lists the patches.
        store_setting(SORT_PATCHES_STRICTLY_ALPHABETICAL, !is_strict);
        refresh_side_bar();
    });
}

void SaveUix::add_size_entries(juce::PopupMenu& menu) {
    const bool remembers = editor.settings()->getBoolValue(REMEMBER_UI_DIMENSIONS);
    menu.addItem("REMEMBER UI DIMENSIONS", true, remembers, [this, remembers] {
        // The stored scale changes along with the switch: turning it off puts 1.0 there, turning
        // it on the scale in use now.
        if (remembers)
            editor.store_ui_scale(1.0f);
        else
            editor.store_current_ui_scale();
        store_setting(REMEMBER_UI_DIMENSIONS, !remembers);
    });
    for (const auto& [text, scale] : UI_SCALES)
        menu.addItem(text, [this, factor = scale] { editor.set_fitting_ui_scale(factor); });
}

void SaveUix::store_setting(const juce::String& key, bool value) {
    // Written to disk at once, so the choice does not depend on an orderly shutdown.
    editor.settings()->setValue(key, value);
    editor.settings()->saveIfNeeded();
}

} // namespace zent
