#include "patches/packs/take_downloads.h"

#include "patches/content_folders.h"
#include "patches/packs/archive_downloads.h"
#include "patches/packs/folder_downloads.h"
#include "patches/packs/import_lock.h"
#include "patches/packs/import_texts.h"
#include "patches/packs/install_recovery.h"
#include "storage/locations.h"

namespace zent {

void take_downloads(ContentFolders& folders, const Logging& log, const PackLimits& limits, const ImportHooks& hooks) {
    const auto lock = lock_imports(log);
    if (lock == nullptr)
        return;
    const ImportContext context{folders, log, limits, hooks};
    recover_pack_installs(context);
    // A pack taken now would stay registered only while this instance lives, and then be lost to the list together
    // with its download.
    if (!folders.keeps_registrations()) {
        log.error(texts::settings_not_kept(settings_file()));
        return;
    }
    // A new home folder has none, and so has nothing to import.
    if (const auto downloads = downloads_dir(); !downloads.isDirectory()) {
        log.write(texts::no_downloads_folder(downloads));
        return;
    }
    import_pack_folders(context);
    import_zipped_packs(context);
}

} // namespace zent
