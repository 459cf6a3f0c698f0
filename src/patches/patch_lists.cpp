/*
 * Turns the registered folders into a flat list of patches in steps: `get_patch_folders` picks the
 * folders, `list_patches` walks them and builds the entries, and `filter_patches_by_name` narrows
 * a list that already exists. Nothing is kept between calls, so a caller that wants to see changes
 * on disk has to list again.
 */
#include "patches/patch_lists.h"

#include "patches/content_folders.h"
#include "storage/favourites_list.h"
#include "storage/file_listing.h"
#include "storage/file_names.h"
#include "storage/locations.h"
#include "vocabulary/product.h"

#include <algorithm>

namespace zent {
namespace {

void sort_by_key(juce::Array<PatchEntry>& entries, int first) {
    // Entries before `first` keep their places, and equal keys stay in the order in which they
    // were added.
    std::stable_sort(entries.begin() + first, entries.end(),
                     [](const PatchEntry& a, const PatchEntry& b) { return a.key < b.key; });
}

/// The folders whose patches a listed folder holds, in order. The start and init patches lie in the factory data
/// folder itself, beside the factory patch folder, and are listed with the factory patches, before them.
juce::Array<juce::File> folders_listed_in(const PatchFolder& folder) {
    auto folders = list_folder_tree(file_from_path(folder.folder));
    // The data folder goes to the front, so it forms the first group when each folder is sorted by
    // itself. If the walk finds no factory folder, it is left out too.
    if (folder.kind == PatchFolder::Kind::factory && !folders.isEmpty())
        folders.insert(0, factory_data_dir());
    return folders;
}

} // namespace

juce::Array<PatchFolder> get_patch_folders(const ContentFolders& folders, const FolderFilter& filter) {
    juce::Array<PatchFolder> listed;
    if (filter.show_user_folders) {
        for (const auto& path : folders.get_patch_search_dirs())
            if (juce::File(path).isDirectory())
                listed.add(PatchFolder(path, "USER"));
        if (const auto factory = factory_patches_dir(); factory.isDirectory())
            listed.add(PatchFolder::factory(factory));
    }

    const auto packs = folders.get_pack_dirs();
    // Positions count the hidden packs too: hiding {1} out of three packs lists 0 and 2.
    for (int position = 0; position < packs.size(); ++position)
        if (!filter.hidden_packs.contains(position))
            listed.add(PatchFolder(packs[position]));
    return listed;
}

juce::Array<PatchEntry> list_patches(const juce::Array<PatchFolder>& folders, const FavouritesList& favourites,
                                     bool favourites_only, bool sort_per_folder) {
    juce::Array<PatchEntry> entries;
    for (const auto& folder : folders) {
        for (const auto& dir : folders_listed_in(folder)) {
            // Where this folder's entries begin: after 5 entries from earlier folders `first` is
            // 5, and the sort below touches only entry 5 onwards.
            const int first = entries.size();
            // The lookup runs without the filter too, since the entry is built with its answer.
            for (const auto& file : list_matching_files(dir, false, juce::StringArray(PATCH_FILE_EXTENSION)))
                if (const bool favourite = favourites.contains(file); favourite || !favourites_only)
                    entries.add(PatchEntry(file, folder, favourite));
            if (sort_per_folder)
                sort_by_key(entries, first);
        }
    }
    if (!sort_per_folder)
        sort_by_key(entries, 0);
    return entries;
}

juce::Array<PatchEntry> filter_patches_by_name(const juce::Array<PatchEntry>& entries, const juce::String& text) {
    juce::Array<PatchEntry> matching;
    for (const auto& entry : entries)
        if (entry.matches(text))
            matching.add(entry);
    return matching;
}

} // namespace zent
