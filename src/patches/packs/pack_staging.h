#pragma once

#include "core/log.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <optional>
#include <vector>

// A pack's files are gathered in a temporary folder, and moved into the pack only when all of them are there.

namespace zent {

/// A file or folder on its way into a pack.
struct PackItem {
    juce::StringArray steps; ///< Its path below the pack's folder.
    juce::File staged;       ///< Where its bytes wait; empty for a folder.
};

/// The temporary folder. It goes with this object.
class PackStaging {
public:
    PackStaging();
    ~PackStaging();

    /// A file that does not exist yet. Its name has nothing of the pack's in it.
    juce::File next_file();

private:
    const juce::File folder;
    int num_files = 0;

    JUCE_DECLARE_NON_COPYABLE(PackStaging)
};

/// Free bytes on the disk of a folder, which need not exist yet; 0 when that cannot be told.
juce::int64 free_bytes_on_disk(const juce::File& folder);

/// How much a download may write. The product keeps the defaults; tests make them small.
struct PackLimits {
    juce::int64 max_bytes = juce::int64{4} << 30;
    /// What the packs folder's disk keeps free whatever a download holds.
    juce::int64 kept_free_bytes = juce::int64{1} << 30;
    std::function<juce::int64(const juce::File&)> free_bytes = free_bytes_on_disk;
};

/// Deletes an installed download. The product uses `juce::File::deleteFile` for an archive and `delete_folder` for a
/// folder; tests make it fail, as it does for a file that another program holds open on some systems.
using DeleteDownload = std::function<bool(const juce::File&)>;

/// A folder and all in it, through no link.
bool delete_folder(const juce::File& folder);

/// What a download is renamed to while it is installed. The importers pass over such names.
constexpr const char* INSTALLED_SUFFIX = ".installed";

/// A download, with what the log calls it: "zipped pack" or "pack".
struct Download {
    juce::File file;
    const char* kind;
};

/// Whether `num_bytes` fit into these packs; the log says why not. The staging folder lies beside the packs folder, and
/// a registered pack may lie on a disk of its own.
bool fits(const Download& download, juce::int64 num_bytes, const juce::Array<juce::File>& pack_folders,
          const PackLimits& limits, const Logging& log);

enum class Taken { NOT_RENAMED, PARTLY_INSTALLED, INSTALLED };

/// Renames the download to a name that the importers pass over, runs `install`, which logs its own failure, and deletes
/// the download once all of it is in. Should it not be deleted, or the host end half-way, no later instance installs it
/// again over the user's changes. Nothing is installed when it cannot be renamed.
Taken take_once(const Download& download, const std::function<bool()>& install, const DeleteDownload& delete_download,
                const Logging& log);

/// The place `steps` below `pack_folder`. Empty when a step is no plain name, or is a link.
juce::File place_in_pack(const juce::File& pack_folder, const juce::StringArray& steps);

/// Whether each item has its place: a file where no folder is, a folder where no file is, on disk or among the items.
bool can_install(const std::vector<PackItem>& items, const juce::File& pack_folder);

/// Moves the items in, over files of the same name, when `can_install`. Stops at the first that fails.
[[nodiscard]] bool install_items(const std::vector<PackItem>& items, const juce::File& pack_folder);

} // namespace zent
