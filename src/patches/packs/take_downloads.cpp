#include "patches/packs/take_downloads.h"

#include "patches/content_folders.h"
#include "patches/packs/archive_downloads.h"
#include "patches/packs/folder_downloads.h"
#include "patches/packs/import_lock.h"
#include "patches/packs/import_texts.h"
#include "patches/packs/install_recovery.h"
#include "patches/packs/refused_downloads.h"
#include "storage/locations.h"

#include <algorithm>
#include <iterator>
#include <mutex>
#include <vector>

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
    // A new home folder has none, and so has nothing to import. Said once in a process for each such folder: a host
    // that makes an instance only to learn the plug-in's buses, and then the one it plays, would say it twice.
    if (const auto downloads = downloads_dir(); !downloads.isDirectory()) {
        static std::mutex told_mutex;
        static juce::File told;
        const std::lock_guard told_lock(told_mutex);
        if (told != downloads)
            log.write(texts::no_downloads_folder(downloads));
        told = downloads;
        return;
    }

    auto found = find_pack_folders(context);
    std::ranges::move(find_zipped_packs(context), std::back_inserter(found));
    // A second download of a pack, as a browser names it "(1)", goes in after the first whatever their names, folders
    // and archives alike, so that the pack ends as the newest has it.
    std::vector<std::pair<juce::int64, FoundDownload*>> order;
    for (auto& download : found)
        order.emplace_back(latest_modification(download.file).value_or(0), &download);
    std::ranges::stable_sort(order, {}, [](const auto& entry) { return entry.first; });

    RefusedDownloads refused(log);
    for (const auto& [modified, download] : order)
        download->take(refused);
    refused.save();
}

} // namespace zent
