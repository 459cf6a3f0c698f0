#pragma once

#include "patches/packs/download_listing.h"
#include "patches/packs/import_options.h"

#include <vector>

// Downloads that are folders: those that hold "lane_sources", directly or in their only sub-folder. Message thread.

namespace zent {

/// Each such folder, to be taken whole into its pack or left where it is; after a failed copy of a new pack the folders
/// taken after it wait for the next start. Called by `take_downloads`, with the import lock held.
std::vector<FoundDownload> find_pack_folders(const ImportContext& context);

} // namespace zent
