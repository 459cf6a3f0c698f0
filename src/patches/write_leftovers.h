#pragma once

#include "core/log.h"

namespace zent {

class ContentFolders;

/// Deletes the temporary files that a write cut off by a crash or a kill left behind, wherever a start can know them:
/// the user's patch and lane-source folders, the registered packs, the user's data folder with the sub-presets and the
/// favourites, and the folder of the settings. Only files older than any write that may still be going on are taken,
/// so other instances can go on saving meanwhile. The factory content is never touched. Message thread.
void remove_write_leftovers(const ContentFolders& folders, const Logging& log);

} // namespace zent
