#pragma once

#include "patches/packs/import_options.h"

// Takes packs over from the downloads folder, without asking: the one way in for downloads. A download is deleted only
// once all of it is installed, and each of its packs goes in whole or not at all (see pack_install.h); nothing is
// written outside the pack's own folder but the staging folder and the pack's new copy beside it. The log tells of each
// step, and the user is told of failures. Message thread.
//
// The parts, in the order a download meets them: folder_downloads and archive_downloads read a download into a plan;
// download_check refuses what cannot go in whole; staging_folder holds its files; pack_build builds each pack beside
// its place; pack_swap puts the packs in or undoes that; install_journal lets install_recovery finish or undo at the
// next start what a killed instance left half done.

namespace zent {

/// Takes the import lock (or nothing, when another instance holds it), finishes or undoes what an earlier start left
/// half done, and then, unless the settings cannot be kept, takes the downloaded pack folders and pack archives, the
/// oldest first.
void take_downloads(ContentFolders& folders, const Logging& log, const PackLimits& limits = {},
                    const ImportHooks& hooks = {});

} // namespace zent
