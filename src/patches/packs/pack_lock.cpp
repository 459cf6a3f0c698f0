/*
 * Maps a pack's folder to a lock file in the data folder, polls for that lock, and finds the packs
 * a file lies in so that a save can hold all their locks at once. A save and an update exclude
 * each other only because both derive the file's name from the same pack path.
 */
#include "patches/packs/pack_lock.h"

#include "patches/content_folders.h"
#include "patches/packs/file_moves.h"
#include "storage/file_names.h"
#include "storage/locations.h"

#include <thread>

namespace zent {

PackLock lock_pack(const juce::File& pack_folder, std::chrono::milliseconds wait) {
    const auto folder = user_data_dir().getChildFile(PACK_LOCKS_FOLDER);
    folder.createDirectory();
    // Named by the pack's path, which both the save and the update take from the list of packs.
    const auto file = folder.getChildFile(juce::String::toHexString(path_key(pack_folder).hashCode64()) + ".lock");
    const auto end = std::chrono::steady_clock::now() + wait;
    // The deadline is checked after the attempt, so even a wait of zero tries once.
    for (;;) {
        auto lock = std::make_unique<FileLock>(file);
        if (lock->is_held() || !lock->is_taken())
            return {std::move(lock), false};
        if (std::chrono::steady_clock::now() >= end)
            return {nullptr, true};
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

juce::Array<juce::File> packs_holding(const ContentFolders& folders, const juce::File& file) {
    juce::Array<juce::File> packs;
    for (const auto& pack : folders.get_pack_dirs())
        if (lies_below(file, pack))
            packs.add(pack);
    // Climbs towards the packs folder: for A/b/c.txt in it, b is passed over and A is added.
    for (auto folder = file.getParentDirectory(); lies_below(folder, packs_dir()); folder = folder.getParentDirectory())
        if (folder.getParentDirectory() == packs_dir())
            packs.addIfNotAlreadyThere(folder);
    return packs;
}

SaveLocks lock_packs_for_save(const ContentFolders& folders, const juce::File& file, std::chrono::milliseconds wait) {
    SaveLocks held;
    for (const auto& pack : packs_holding(folders, file)) {
        auto lock = lock_pack(pack, wait);
        // Locks already in `held` go with it on this return, so a failed save keeps no pack
        // locked.
        if (lock.is_taken)
            return {{}, pack};
        held.locks.push_back(std::move(lock.lock));
    }
    return held;
}

} // namespace zent
