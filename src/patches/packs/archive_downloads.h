#pragma once

#include "patches/packs/download_listing.h"
#include "patches/packs/import_options.h"

#include <vector>

// Downloads that are archives: those with "PackTarvo" in their names. Each top folder in one is a pack. Message thread.

namespace zent {

/// Each such archive, to be taken whole into its packs or left where it is; one refused for what it holds is not read
/// again while it stays as it is. Called by `take_downloads`, with the import lock held.
std::vector<FoundDownload> find_zipped_packs(const ImportContext& context);

} // namespace zent
