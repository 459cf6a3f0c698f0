/*
 * Registers packs, gathers the lane sources of a folder's patches and edits the two lists of
 * search locations. The commands open a chooser or dialog and return, so the real work sits in the
 * callbacks that run once the user has answered. They share one refusal: a folder for which
 * `touches_factory_content` holds is turned down before anything is written. A newly registered
 * pack and edited patch locations end in an update of the side bar, because both change which
 * patches it lists.
 */
#include "screens/saving/save_uix.h"

#include "patches/content_folders.h"
#include "patches/packs/lane_source_collection.h"
#include "platform/data_roots.h"
#include "processor/tarvo_model.h"
#include "screens/dialogs/dirs_select_dialog.h"
#include "screens/dialogs/progress_overlay.h"
#include "screens/editor/tarvo_ui.h"
#include "screens/side_bar_uix.h"
#include "storage/locations.h"

namespace zent {
namespace {

juce::String factory_refusal(const juce::File& folder) {
    return "The folder " + folder.getFullPathName() +
           " is, holds or lies in the factory content, which stays as it was installed.";
}

} // namespace

void SaveUix::register_pack() {
    // Where a downloaded pack would be.
    const auto downloads = downloads_dir();
    // Falls back to the home folder where there is no downloads folder to start in.
    const auto start = downloads.isDirectory() ? downloads : user_home_root();
    editor.choosers.choose_folder("Select the directory of the pack", start, *this, [this](const juce::File& folder) {
        const auto& path = folder.getFullPathName();
        if (!folder.isDirectory())
            return editor.show_error("Can't access the folder " + path);
        // The directory for lane sources alone makes a folder count as a pack. Whether it holds
        // any patches is not checked here.
        if (!pack_lane_sources_dir(folder).isDirectory())
            return editor.show_error("The folder " + path + " is not a pack.");
        if (model.get_pack_dirs().contains(folder))
            return editor.show_error("The pack " + path + " is already registered.");
        if (touches_factory_content(folder))
            return editor.show_error(factory_refusal(folder));

        editor.write("Register pack: " + path);
        if (!model.register_pack(folder))
            return editor.show_error(model.content_folders->unsaved_settings_text("Could not register pack " + path));
        // A true result is not taken as proof. If the folder is still absent from the list of
        // packs, the user is told that it can't be accessed.
        if (!model.get_pack_dirs().contains(folder))
            return editor.show_error("Can't access the folder " + path);
        // `refresh_packs` rather than `refresh`, because the new pack needs a filter button and
        // may end the content warning, and a plain refresh touches neither.
        if (auto* side_bar = get_uix<SideBarUix>())
            side_bar->refresh_packs();
        editor.show_message("Successfully registered pack " + folder.getFileNameWithoutExtension());
    });
}

void SaveUix::start_collect(bool make_pack) {
    const auto on_chosen = [this, make_pack](const juce::File& folder) {
        // Tested before `createDirectory`, which also makes missing parents and would bring a
        // folder into being that does not exist.
        if (!folder.isDirectory())
            return;
        if (touches_factory_content(folder))
            return editor.show_error(factory_refusal(folder));
        // An existing directory counts as success, so the same folder can be collected into again.
        if (const auto lane_folder = pack_lane_sources_dir(folder);
            !lane_folder.createDirectory() || !lane_folder.isDirectory())
            return editor.show_error("Could not create directory for lane sources!");

        // The job holds its own copy of the folder, because the chooser's reference need not
        // outlive this callback.
        ProgressOverlay::run(editor, make_pack ? "CREATING PACK ... " : "COLLECTING ... ",
                             [this, folder, make_pack] { run_collect_job(folder, make_pack); });
    };
    editor.choosers.choose_folder("Select a directory with patches", model.get_user_patch_save_dir(), *this, on_chosen);
}

void SaveUix::run_collect_job(const juce::File& folder, bool make_pack) {
    // Only the errors decide between success and failure. A run with a count of 0 and no errors is
    // reported as a success for "0 patches."
    const auto result = collect_lane_sources(folder, pack_lane_sources_dir(folder), make_pack, model.resolver, model);
    const auto patches = juce::String(result.patch_count) + " patches.";
    if (result.errors.isEmpty())
        return editor.show_message(make_pack ? "Success - created pack '" + folder.getFileName() + "' with " + patches
                                             : "Success - collected all lane sources for " + patches);

    editor.show_error("ERROR - something went wrong - please check logfile.");
    editor.error(make_pack ? "Creating pack failed:" : "Collecting sources failed:");
    for (const auto& line : result.errors)
        editor.error(line);
}

void SaveUix::edit_patch_locations() {
    auto& dialog = editor.get_dirs_select_dialog();
    dialog.set_caption(
        "Where to search for Patches:",
        "These are the locations for patches. The highlighted (gold) directory is for saving new user patches.");
    dialog.show(
        model.content_folders->get_patch_locations(),
        [this](const SearchDirs& dirs) {
            model.content_folders->store_patch_locations(dirs);
            // Comes after the store, so that the side bar lists the patches of the new locations.
            refresh_side_bar();
        },
        [this](const juce::File& folder) { return accepts_location(folder); });
}

void SaveUix::edit_lane_source_locations() {
    auto& dialog = editor.get_dirs_select_dialog();
    dialog.set_caption("Search Directories:", "These are the locations for samples that are used within patches. "
                                              "The highlighted (gold) directory is for saving new samples.");
    // No refresh follows here, because the side bar lists patches and these folders only supply
    // samples.
    dialog.show(
        model.content_folders->get_lane_source_locations(),
        [this](const SearchDirs& dirs) { model.content_folders->store_lane_source_locations(dirs); },
        [this](const juce::File& folder) { return accepts_location(folder); });
}

// The dialogs would offer any folder of theirs for saving, and the factory content takes no new files.
bool SaveUix::accepts_location(const juce::File& folder) const {
    // A false answer has already told the user the reason, so the dialog's callbacks add no
    // message of their own.
    if (!touches_factory_content(folder))
        return true;
    editor.show_error(factory_refusal(folder));
    return false;
}

void SaveUix::refresh_side_bar() const {
    if (auto* side_bar = get_uix<SideBarUix>())
        side_bar->refresh();
}

} // namespace zent
