#include "patches/packs/pack_staging.h"

#include "storage/file_names.h"
#include "storage/locations.h"

#include <algorithm>

namespace zent {
namespace {

juce::String size_text(juce::int64 bytes) {
    return juce::File::descriptionOfSizeInBytes(bytes) + " (" + juce::String(bytes) + " bytes)";
}

} // namespace

// Beside the packs folder, so that moving a file in is a rename. The id is short, so that a path that fits into the
// packs folder fits here too. A start that cleans up may take the lock of a folder just made, before its maker does:
// then the maker takes another.
PackStaging::PackStaging() {
    for (int attempt = 0; attempt < 8 && lock == nullptr; ++attempt) {
        id = juce::Uuid().toString().substring(0, 12);
        folder = user_data_dir().getChildFile(STAGING_PREFIX + id);
        if (folder.exists() || folder.createDirectory().failed())
            continue;
        lock = std::make_unique<FileLock>(folder.getChildFile(STAGING_LOCK_NAME));
        if (!lock->is_held())
            lock.reset();
    }
}

PackStaging::~PackStaging() {
    // Emptied before the lock goes, so that no other start takes it for one that was left behind.
    if (lock != nullptr)
        remove_locked_folder(folder, lock);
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

std::unique_ptr<FileLock> lock_imports(const char* what, const Logging& log) {
    const auto file = user_data_dir().getChildFile(IMPORT_LOCK_NAME);
    file.getParentDirectory().createDirectory();
    auto lock = std::make_unique<FileLock>(file);
    if (lock->is_taken()) {
        log.write(juce::String("Took no ") + what + " from the downloads folder now - another instance is taking " +
                  "packs from it");
        return nullptr;
    }
    // A disk without locks, say, need not keep the packs out.
    if (!lock->is_held())
        log.error(juce::String("Could not lock ") + file.getFullPathName() + ", so another instance may take " + what +
                  " from the downloads folder at the same time");
    return lock;
}

juce::File PackStaging::next_file() {
    return folder.getChildFile(juce::String(num_files++));
}

juce::int64 free_bytes_on_disk(const juce::File& folder) {
    auto existing = folder;
    while (!existing.isDirectory() && existing != existing.getParentDirectory())
        existing = existing.getParentDirectory();
    return existing.getBytesFreeOnVolume();
}

bool fits(const Download& download, juce::int64 num_bytes, const juce::Array<juce::File>& pack_folders,
          const PackLimits& limits, const Logging& log) {
    const auto refuse = [&](const juce::String& reason) {
        log.error("Left " + juce::String(download.kind) + " " + download.file.getFullPathName() +
                  " in the downloads folder - its files would take " + size_text(num_bytes) + ", more than the " +
                  reason);
        return false;
    };
    if (num_bytes > limits.max_bytes)
        return refuse(size_text(limits.max_bytes) + " that a pack may hold");

    auto free_bytes = limits.free_bytes(packs_dir());
    for (const auto& folder : pack_folders)
        free_bytes = std::min(free_bytes, limits.free_bytes(folder));
    if (num_bytes > free_bytes - limits.kept_free_bytes)
        return refuse(size_text(free_bytes) + " free on the disk of the packs folder, less the " +
                      size_text(limits.kept_free_bytes) + " kept free there");
    return true;
}

bool delete_folder(const juce::File& folder) {
    return folder.deleteRecursively(false);
}

juce::File place_in_pack(const juce::File& pack_folder, const juce::StringArray& steps) {
    auto place = pack_folder;
    for (const auto& step : steps) {
        place = child_file(place, step);
        if (place == juce::File() || place.isSymbolicLink())
            return {};
    }
    return place;
}

} // namespace zent
