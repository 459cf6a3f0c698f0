#include "patches/packs/import_lock.h"

#include "patches/packs/import_texts.h"
#include "storage/locations.h"

namespace zent {

std::unique_ptr<FileLock> lock_imports(const Logging& log) {
    const auto file = user_data_dir().getChildFile(IMPORT_LOCK_NAME);
    file.getParentDirectory().createDirectory();
    auto lock = std::make_unique<FileLock>(file);
    if (lock->is_taken()) {
        log.write(texts::import_locked_by_another());
        return nullptr;
    }
    // A disk without locks, say, need not keep the packs out.
    if (!lock->is_held())
        log.error(texts::import_lock_failed(file));
    return lock;
}

} // namespace zent
