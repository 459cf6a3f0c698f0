#pragma once

#include "patches/patch_entry.h"

// The lists that the browser and the patch menu show. Each call walks the disk. Message thread.

namespace zent {

class ContentFolders;
class FavouritesList;

/// Which folders to leave out. The default leaves out none.
struct FolderFilter {
    bool show_user_folders = true; ///< And the factory's.
    juce::Array<int> hidden_packs; ///< Positions in `ContentFolders::get_pack_dirs`.
};

/// The user's folders that exist, labelled "USER", and the factory patches, which the same filter shows; then the
/// registered packs, missing ones too.
juce::Array<PatchFolder> get_patch_folders(const ContentFolders& folders, const FolderFilter& filter);

/// The patches at any depth of the folders, sorted by key: within each sub-folder, or all as one. The factory's are
/// preceded by the patches lying directly in the factory data folder, the start and init patches.
juce::Array<PatchEntry> list_patches(const juce::Array<PatchFolder>& folders, const FavouritesList& favourites,
                                     bool favourites_only, bool sort_per_folder);

/// The entries that `PatchEntry::matches` the text, in their order.
juce::Array<PatchEntry> filter_patches_by_name(const juce::Array<PatchEntry>& entries, const juce::String& text);

} // namespace zent
