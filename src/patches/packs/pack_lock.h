#pragma once

#include "platform/file_lock.h"

#include <juce_core/juce_core.h>

#include <chrono>
#include <memory>
#include <vector>

// A save into a pack and an update of that pack exclude each other, in this process and across processes: an update
// copies the pack, puts the download's files over the copy and swaps the copy in, so that a file saved into the pack
// between the copy and the swap would be set aside with the old pack and deleted. Both hold the pack's lock meanwhile.
// Message thread.

namespace zent {

class ContentFolders;

/// The folder in the data folder that holds the locks' files, one for each pack that was saved into or updated.
constexpr const char* PACK_LOCKS_FOLDER = "pack-locks";

/// How long a save waits for an update of its pack, and an update for a save, before it gives up.
constexpr std::chrono::milliseconds PACK_LOCK_WAIT{5000};

/// What became of an attempt at a pack's lock.
struct PackLock {
    std::unique_ptr<FileLock> lock; ///< Held; or, where the disk has no locks, not held and not taken either.
    bool is_taken = false;          ///< Another holder kept it for all of the wait.
};

/// The lock of the pack in `pack_folder`, waited for up to `wait`.
PackLock lock_pack(const juce::File& pack_folder, std::chrono::milliseconds wait = PACK_LOCK_WAIT);

/// The packs that hold the file at any depth: registered ones, and the folder directly in the packs folder that does.
/// More than one when a registered pack lies in another.
juce::Array<juce::File> packs_holding(const ContentFolders& folders, const juce::File& file);

/// The locks of all packs that hold the file, each waited for up to `wait`; nothing, with the pack that could not be
/// had, when one was taken.
struct SaveLocks {
    std::vector<std::unique_ptr<FileLock>> locks;
    juce::File busy_pack; ///< Empty when all were had.
};
SaveLocks lock_packs_for_save(const ContentFolders& folders, const juce::File& file,
                              std::chrono::milliseconds wait = PACK_LOCK_WAIT);

} // namespace zent
