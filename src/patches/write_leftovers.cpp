/*
 * Gathers the folders that patches, lane sources and data are written to, removes old temporary
 * files from them, and logs what went. Packs are walked with their sub-folders, the other folders
 * are taken by themselves, and both pass through `clean`, which shares the lists `done` and
 * `removed`.
 */
#include "patches/write_leftovers.h"

#include "patches/content_folders.h"
#include "storage/file_listing.h"
#include "storage/file_names.h"
#include "storage/leftover_files.h"
#include "storage/locations.h"

namespace zent {
namespace {

/// The folders that writes go to directly.
juce::Array<juce::File> folders_written_to(const ContentFolders& folders) {
    // These five may name the same folder twice, as only the additions below are checked; `done`
    // catches that later.
    juce::Array<juce::File> found{user_patches_dir(), folders.get_user_patch_save_dir(), user_lane_sources_dir(),
                                  folders.get_lane_src_save_dir(), user_data_dir()};
    for (const auto& path : folders.get_patch_search_dirs())
        found.addIfNotAlreadyThere(file_from_path(path));
    for (const auto& path : folders.get_lane_source_locations().dirs)
        found.addIfNotAlreadyThere(file_from_path(path));
    return found;
}

} // namespace

void remove_write_leftovers(const ContentFolders& folders, const Logging& log) {
    const auto min_age = juce::RelativeTime::minutes(LEFTOVER_MIN_AGE_MINUTES);
    juce::Array<juce::File> removed;
    juce::Array<juce::File> done;
    const auto clean = [&](const juce::File& folder) {
        // Packs and search folders can overlap, so a folder already handled as part of a pack is
        // not searched again.
        if (folder == juce::File() || touches_factory_content(folder) || done.contains(folder))
            return;
        done.add(folder);
        removed.addArray(remove_leftover_temporaries(folder, min_age));
    };

    // Collecting lane sources into a pack writes its patches where they lie, in sub-folders too.
    for (const auto& pack : folders.get_pack_dirs())
        for (const auto& folder : list_folder_tree(pack))
            clean(folder);
    for (const auto& folder : folders_written_to(folders))
        clean(folder);

    // Here the search goes by the file, not by a folder, with the same minimum age.
    for (const auto& file : {favourites_file(), settings_file()})
        removed.addArray(remove_leftover_property_temporaries(file, min_age));

    for (const auto& file : removed)
        log.write("Removed the leftover of a write that was cut off: " + file.getFullPathName());
}

} // namespace zent
