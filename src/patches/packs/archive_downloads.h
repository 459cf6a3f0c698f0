#pragma once

#include "patches/packs/import_options.h"

// Downloads that are archives: those with "PackTarvo" in their names. Each top folder in one is a pack. Message thread.

namespace zent {

/// Takes each such archive whole into its packs, or leaves it where it is; one refused for what it holds is not read
/// again while it stays as it is. Called by `take_downloads`, with the import lock held.
void import_zipped_packs(const ImportContext& context);

} // namespace zent
