#pragma once

#include "core/log.h"
#include "platform/file_lock.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// A download's files are gathered in a staging folder in the data folder before anything of a pack changes. The folder
// is locked while its instance works in it, so that the next start can tell one that was left behind.

namespace zent {

/// A file or folder on its way into a pack.
struct PackItem {
    juce::StringArray steps; ///< Its path below the pack's folder.
    juce::File staged;       ///< Where its bytes wait; empty for a folder.
};

/// The staging folder, "incoming-" and an id, with its lock. It goes with this object.
class PackStaging {
public:
    PackStaging();
    ~PackStaging();

    /// A file that does not exist yet. Its name has nothing of the pack's in it.
    juce::File next_file();

    const juce::File& get_folder() const { return folder; }

    /// What is unique to this folder's name.
    const juce::String& get_id() const { return id; }

private:
    juce::String id;
    juce::File folder;
    std::unique_ptr<FileLock> lock;
    int num_files = 0;

    JUCE_DECLARE_NON_COPYABLE(PackStaging)
};

/// Removes a staging folder whose lock is held, and lets the lock go. False when something of it stays, as it does for
/// another start that takes the lock as soon as it is let go. Tests take it in `on_released`.
bool remove_locked_folder(const juce::File& folder, std::unique_ptr<FileLock>& lock,
                          const std::function<void()>& on_released = {});

/// Free bytes on the disk of a folder, which need not exist yet; 0 when that cannot be told.
juce::int64 free_bytes_on_disk(const juce::File& folder);

/// How much a download may write. The product keeps the defaults; tests make them small.
struct PackLimits {
    juce::int64 max_bytes = juce::int64{4} << 30;
    /// What the packs folder's disk keeps free whatever a download holds.
    juce::int64 kept_free_bytes = juce::int64{1} << 30;
    std::function<juce::int64(const juce::File&)> free_bytes = free_bytes_on_disk;
    /// Called after each step of an install that changes what lies on disk. Tests end the process there.
    std::function<void()> on_step;
    /// Tells the user, when an editor shows it, what the log says of an install that failed or was finished late.
    std::function<void(const juce::String&)> tell_user;
};

/// The file in the data folder that an instance holds locked while it takes packs from the downloads folder.
constexpr const char* IMPORT_LOCK_NAME = "import.lock";

/// The lock of `IMPORT_LOCK_NAME`, or nothing, with a line in the log, when another instance holds it. When the lock
/// cannot be had for another reason, the log says so, and the import goes ahead without it. Two instances that took
/// packs at once would each stage the same downloads, name the other's success as their failure, and of two updates of
/// one pack the later would put back what the earlier had replaced.
std::unique_ptr<FileLock> lock_imports(const char* what, const Logging& log);

/// The name under which staging folders begin.
constexpr const char* STAGING_PREFIX = "incoming-";

/// The file in a staging folder that its instance holds locked.
constexpr const char* STAGING_LOCK_NAME = "lock";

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

/// What became of a download that an install took up.
enum class Taken {
    NOT_RENAMED,   ///< It could not be renamed aside, and nothing was installed.
    NOT_INSTALLED, ///< Something failed part-way; all was undone, and it is back under its own name.
    INSTALLED,     ///< All of it is in, and it is deleted, or renamed so that no instance takes it again.
};

/// The place `steps` below `pack_folder`. Empty when a step is no plain name, or is a link.
juce::File place_in_pack(const juce::File& pack_folder, const juce::StringArray& steps);

} // namespace zent
