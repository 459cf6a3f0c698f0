#pragma once

#include "platform/file_lock.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

// A download's files are gathered in a staging folder in the data folder before anything of a pack changes. The folder
// is locked while its instance works in it, so that the next start can tell one that was left behind.

namespace zent {

/// The name under which staging folders begin.
constexpr const char* STAGING_PREFIX = "incoming-";

/// The name under which a staging folder is kept whose journal is damaged; no start takes such a folder up again.
constexpr const char* KEPT_PREFIX = "kept-";

/// The file in a staging folder that its instance holds locked.
constexpr const char* STAGING_LOCK_NAME = "lock";

/// The staging folder, "incoming-" and an id, with its lock. It goes with this object. On a disk without locks it is
/// made all the same, unlocked, and goes too.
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

} // namespace zent
