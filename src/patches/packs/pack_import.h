#pragma once

#include "core/log.h"
#include "patches/packs/pack_staging.h"

// Takes packs over from the downloads folder, without asking and with nothing but log lines to tell of it. A download
// is deleted only once all of it is installed, and nothing is written outside the pack's own folder. Message thread.

namespace zent {

class ContentFolders;

/// Takes the folders that hold "lane_sources", directly or in their only sub-folder. Like an archive, such a folder is
/// refused whole and left where it is, or renamed so that no later instance takes it, installed whole and then deleted.
void import_pack_folders(ContentFolders& folders, const Logging& log, const PackLimits& limits = {},
                         const DeleteDownload& delete_download = delete_folder);

/// Takes the archives with "PackTarvo" in their names. Each top folder in one is a pack. An archive is refused whole
/// and left where it is, or renamed so that no later instance takes it, installed whole and then deleted.
void import_zipped_packs(ContentFolders& folders, const Logging& log, const PackLimits& limits = {},
                         const DeleteDownload& delete_download = &juce::File::deleteFile);

} // namespace zent
