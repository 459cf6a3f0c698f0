#pragma once

#include "core/log.h"

// Takes packs over from the downloads folder, without asking and with nothing but log lines to tell of it. A download
// is deleted only once all of it is installed, and nothing is written outside the pack's own folder. Message thread.

namespace zent {

class ContentFolders;

/// Takes the folders that hold "lane_sources", directly or in their only sub-folder.
void import_pack_folders(ContentFolders& folders, const Logging& log);

/// Takes the archives with "PackTarvo" in their names. Each top folder in one is a pack.
void import_zipped_packs(ContentFolders& folders, const Logging& log);

} // namespace zent
