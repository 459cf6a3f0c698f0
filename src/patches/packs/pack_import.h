#pragma once

#include "core/log.h"

#include <functional>

// Takes packs over from the downloads folder, without asking and with nothing but log lines to tell of it. A download
// is deleted only once all of it is installed, and nothing is written outside the pack's own folder. Message thread.

namespace zent {

class ContentFolders;

/// Free bytes on the disk of a folder, which need not exist yet; 0 when that cannot be told.
juce::int64 free_bytes_on_disk(const juce::File& folder);

/// How much an archive may write. The product keeps the defaults; tests make them small.
struct PackLimits {
    juce::int64 max_bytes = juce::int64{4} << 30;
    /// What the packs folder's disk keeps free whatever an archive holds.
    juce::int64 kept_free_bytes = juce::int64{1} << 30;
    std::function<juce::int64(const juce::File&)> free_bytes = free_bytes_on_disk;
};

/// Deletes an installed download. The product uses `juce::File::deleteFile`; tests make it fail, as it does for a file
/// that another program holds open on some systems.
using DeleteDownload = std::function<bool(const juce::File&)>;

/// Takes the folders that hold "lane_sources", directly or in their only sub-folder.
void import_pack_folders(ContentFolders& folders, const Logging& log);

/// Takes the archives with "PackTarvo" in their names. Each top folder in one is a pack. An archive is refused whole
/// and left where it is, or renamed so that no later instance takes it, installed whole and then deleted.
void import_zipped_packs(ContentFolders& folders, const Logging& log, const PackLimits& limits = {},
                         const DeleteDownload& delete_download = &juce::File::deleteFile);

} // namespace zent
