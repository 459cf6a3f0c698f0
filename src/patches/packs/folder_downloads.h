#pragma once

#include "patches/packs/import_options.h"

// Downloads that are folders: those that hold "lane_sources", directly or in their only sub-folder. Message thread.

namespace zent {

/// Takes each such folder whole into its pack, or leaves it where it is; after a failed copy of a new pack the rest
/// waits for the next start. Called by `take_downloads`, with the import lock held.
void import_pack_folders(const ImportContext& context);

} // namespace zent
