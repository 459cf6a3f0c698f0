#include "patches/packs/staging_folder.h"

#include "patches/packs/file_moves.h"
#include "storage/locations.h"

namespace zent {

// Beside the packs folder, so that moving a file in is a rename. The id is short, so that a path that fits into the
// packs folder fits here too. A start that cleans up may take the lock of a folder just made, before its maker does:
// then the maker takes another, and leaves that one to the start. Where the disk has no locks, no start takes a folder
// up that it cannot lock, so the folder is used unlocked.
PackStaging::PackStaging() {
    for (int attempt = 0; attempt < 8 && lock == nullptr; ++attempt) {
        id = juce::Uuid().toString().substring(0, 12);
        folder = user_data_dir().getChildFile(STAGING_PREFIX + id);
        if (folder.exists() || folder.createDirectory().failed())
            continue;
        lock = std::make_unique<FileLock>(folder.getChildFile(STAGING_LOCK_NAME));
        if (lock->is_taken())
            lock.reset();
    }
}

PackStaging::~PackStaging() {
    // Emptied before the lock goes, so that no other start takes it for one that was left behind.
    if (lock != nullptr)
        remove_locked_folder(folder, lock);
}

juce::File PackStaging::next_file() {
    return folder.getChildFile(juce::String(num_files++));
}

// Another start may take the lock the moment it is let go, when it made this folder for itself just before. Where the
// system deletes an open file, the lock's file goes while it is held, so that such a start makes a file of its own;
// elsewhere nobody opens the file while it is held, nor can it be deleted once another start holds it. Either way the
// folder itself goes only when it is empty, and so stays for that start.
bool remove_locked_folder(const juce::File& folder, std::unique_ptr<FileLock>& lock,
                          const std::function<void()>& on_released) {
    const auto lock_file = folder.getChildFile(STAGING_LOCK_NAME);
    for (const auto& entry : folder.findChildFiles(juce::File::findFilesAndDirectories, false))
        if (entry != lock_file)
            delete_folder(entry);
    const bool is_lock_file_gone = lock_file.deleteFile();
    lock.reset();
    if (on_released)
        on_released();
    if (!is_lock_file_gone)
        lock_file.deleteFile();
    return folder.deleteFile();
}

} // namespace zent
