// The model's operations on patches, packs and content folders.

#include "processor/tarvo_model.h"

#include "lanes/lane_src_state_manager.h"
#include "patches/content_folders.h"
#include "patches/drag_readers.h"
#include "patches/packs/pack_folders.h"
#include "patches/packs/pack_lock.h"
#include "patches/packs/take_downloads.h"
#include "patches/patch_lists.h"
#include "processor/plugin_processor.h"
#include "state/the_state.h"
#include "storage/file_names.h"
#include "storage/locations.h"
#include "synth/tarvo_synth.h"

namespace zent {

// The model's other load functions all come through here, so the voice reset and the suspended
// lane signals apply to each of them.
PatchLoad TarvoModel::try_load_patch(const juce::File& file, bool keep_file) {
    synth->request_voice_resets();
    lane_manager->set_signals_suspended(true);
    const auto outcome = state->try_load_patch(file, keep_file);
    // Runs for every outcome, failures included, as nothing returns between the two calls. An
    // early return added there would leave the signals suspended.
    lane_manager->set_signals_suspended(false);
    return outcome;
}

// Folds every outcome other than loaded into false; a caller that needs the reason uses
// try_load_patch.
bool TarvoModel::load_patch(const juce::File& file, bool keep_file) {
    return try_load_patch(file, keep_file) == PatchLoad::loaded;
}

bool TarvoModel::load_init_patch() {
    // With keep_file false, the init patch does not become the current patch file, so it is not
    // offered as the file to save to.
    return load_patch(content_folders->find_init_patch(), false);
}

bool TarvoModel::save_patch(const juce::File& file) {
    if (!touches_factory_content(file)) // The state holder refuses it, and nothing is to follow it.
        on_patch_save.emit(file);
    // An update of the pack that is built meanwhile would swap in a copy without this file.
    const auto locks = lock_packs_for_save(*content_folders, file);
    // A file here names a pack whose lock is held elsewhere. The save gives up instead of waiting,
    // and reports it both through error() and to the user. By now on_patch_save has already been
    // emitted, so its receivers cannot take it as proof of a finished save.
    if (locks.busy_pack != juce::File()) {
        const auto text = "Save failed - the pack " + locks.busy_pack.getFullPathName() +
                          " is being updated from a download; save again in a moment: " + file.getFullPathName();
        error(text);
        processor.user_message->post_error(text);
        return false;
    }
    // The locks are a local object and are released only after this call has returned, so they
    // cover the whole write.
    return state->save_patch(file);
}

juce::File TarvoModel::get_current_patch_file() const {
    const auto file = file_from_path(state->get_patch_filename());
    // A recorded file wins over the name. This function does not look whether the file exists, so
    // a caller has to check before reading it.
    return file != juce::File() ? file : patch_file_in(get_user_patch_save_dir(), state->get_patch_name());
}

LaneAccess TarvoModel::get_lane_access() {
    return {*lane_manager, resolver, undo_manager, *this};
}

juce::Array<PatchFolder> TarvoModel::get_patch_folders(bool filtered) const {
    // Unfiltered calls pass the filter on with its defaults.
    FolderFilter filter;
    if (filtered) {
        filter.show_user_folders = ui_state.user_filter.get();
        // A pack is hidden by its position when its switch is off: with pack_filters[2] false,
        // position 2 is added. Positions run from 0 to 7, so a pack further down the list is never
        // hidden here.
        for (int position = 0; position < UixState::NUM_PACK_FILTERS; ++position)
            if (!ui_state.pack_filters[static_cast<std::size_t>(position)].get())
                filter.hidden_packs.add(position);
    }
    // The namespace is needed: inside the class, the plain name finds the member function, which
    // hides the free one. The same holds for the other zent:: calls below.
    return zent::get_patch_folders(*content_folders, filter);
}

juce::Array<PatchEntry> TarvoModel::list_patches(const juce::Array<PatchFolder>& folders, bool favourites_only,
                                                 bool sort_per_folder) const {
    return zent::list_patches(folders, favourites, favourites_only, sort_per_folder);
}

juce::Array<PatchEntry> TarvoModel::list_all_patches(bool filtered, bool favourites_only, bool sort_per_folder) const {
    return list_patches(get_patch_folders(filtered), favourites_only, sort_per_folder);
}

juce::File TarvoModel::get_user_patch_save_dir() const {
    return content_folders->get_user_patch_save_dir();
}

juce::StringArray TarvoModel::get_patch_search_dirs() const {
    return content_folders->get_patch_search_dirs();
}

void TarvoModel::update_lane_src_dirs() {
    content_folders->update_lane_src_dirs();
}

juce::Array<juce::File> TarvoModel::get_pack_dirs() const {
    return content_folders->get_pack_dirs();
}

juce::StringArray TarvoModel::get_pack_lane_src_dirs() const {
    return content_folders->get_pack_lane_src_dirs();
}

int TarvoModel::count_existing_packs() const {
    return content_folders->count_existing_packs();
}

bool TarvoModel::asks_for_pack() const {
    return content_folders->asks_for_pack();
}

juce::File TarvoModel::make_pack_dir(const juce::String& name) const {
    return zent::make_pack_dir(name, *this);
}

bool TarvoModel::register_pack(const juce::File& folder) {
    return content_folders->register_pack(folder);
}

bool TarvoModel::unregister_pack(const juce::File& folder) {
    return content_folders->unregister_pack(folder);
}

// The constructor calls this too, before the startup patch is loaded, so it must not count on an
// editor or a loaded patch.
void TarvoModel::take_downloads() {
    ImportHooks hooks;
    // Passes on what an import tells the user to the editor, once there is one.
    hooks.tell_user = [user_message = processor.user_message](const juce::String& text) {
        user_message->post_error_for_display(text);
    };
    zent::take_downloads(*content_folders, *this, {}, hooks);
}

} // namespace zent
