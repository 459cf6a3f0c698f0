#pragma once

#include "core/log.h"
#include "patches/packs/pack_staging.h"

// Takes packs over from the downloads folder, without asking. A download is deleted only once all of it is installed,
// and each of its packs goes in whole or not at all (see pack_install.h); nothing is written outside the pack's own
// folder but the staging folder and the pack's new copy beside it. The log tells of each step, and `PackLimits`
// passes failures on to the user. Message thread.

namespace zent {

class ContentFolders;

/// Takes the folders that hold "lane_sources", directly or in their only sub-folder. Like an archive, such a folder is
/// refused whole and left where it is, or built into its pack, renamed so that no later instance takes it, put in and
/// then deleted.
void import_pack_folders(ContentFolders& folders, const Logging& log, const PackLimits& limits = {},
                         const DeleteDownload& delete_download = delete_folder);

/// Takes the archives with "PackTarvo" in their names. Each top folder in one is a pack. An archive is refused whole
/// and left where it is, or built into its packs, renamed so that no later instance takes it, put in and then deleted.
void import_zipped_packs(ContentFolders& folders, const Logging& log, const PackLimits& limits = {},
                         const DeleteDownload& delete_download = &juce::File::deleteFile);

} // namespace zent
