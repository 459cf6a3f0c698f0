#include "patches/packs/install_recovery.h"

#include "patches/content_folders.h"
#include "patches/packs/file_moves.h"
#include "patches/packs/import_texts.h"
#include "patches/packs/install_journal.h"
#include "patches/packs/pack_swap.h"
#include "patches/packs/staging_folder.h"
#include "storage/locations.h"

#include <algorithm>

namespace zent {
namespace {

/// The staging folder of an install whose journal is damaged, which may hold a pack's old content: the download goes
/// back under its own name where its note says which it is, and the folder is kept under a name that no start takes
/// up again, so that the user is told of it once.
void keep_damaged(const juce::File& folder, std::unique_ptr<FileLock>& lock, const ImportContext& context) {
    const auto& log = context.log;
    log.error(texts::journal_damaged(folder));
    const auto [download, aside] = read_download_note(folder);
    const bool is_back = download != juce::File() && aside != juce::File() && aside.exists() && !download.exists() &&
                         rename_entry(aside, download);
    if (is_back)
        log.write(texts::damaged_download_put_back(download));

    // Let go first: some systems rename no folder that holds an open file.
    folder.getChildFile(STAGING_LOCK_NAME).deleteFile();
    lock.reset();
    auto kept =
        folder.getSiblingFile(KEPT_PREFIX + folder.getFileName().fromFirstOccurrenceOf(STAGING_PREFIX, false, false));
    if (!rename_entry(folder, kept))
        kept = folder;
    const auto text = texts::journal_damaged_told(kept, download, aside);
    log.error(text);
    context.hooks.tell(text);
}

/// The install that the journal in a staging folder tells of, finished or undone. False when the journal is damaged.
bool recover(const juce::File& journal_file, const ImportContext& context) {
    const auto& log = context.log;
    auto journal = InstallJournal::read(journal_file);
    if (!journal)
        return false;
    const auto tell = [&](const juce::String& text) {
        log.write(text);
        context.hooks.tell(text);
    };
    if (journal->state == InstallJournal::State::COMMITTED) {
        // A pack registered now would be lost to the list, so the download waits for a start that keeps it.
        if (!context.folders.keeps_registrations()) {
            log.error(texts::not_finished(*journal, texts::settings_file_not_written()));
        } else if (std::ranges::all_of(journal->packs, [&](const auto& pack) { return swap_in(pack, context); })) {
            if (bool is_back = true; !finish_install(*journal, context, is_back)) {
                log.error(texts::not_finished(*journal, texts::settings_not_written(settings_file())));
                tell(texts::undone_late(*journal, is_back));
                return true;
            }
            tell(texts::finished_late(*journal));
            return true;
        } else {
            log.error(texts::not_finished(*journal, texts::packs_not_renamed_into_place()));
        }
    }
    const bool is_back = undo_install(*journal, context);
    tell(texts::undone_late(*journal, is_back));
    return true;
}

} // namespace

void recover_pack_installs(const ImportContext& context) {
    const auto& log = context.log;
    const auto data = user_data_dir();
    if (!data.isDirectory())
        return;

    for (const auto& folder :
         data.findChildFiles(juce::File::findDirectories, false, STAGING_PREFIX + juce::String("*"))) {
        if (folder.isSymbolicLink())
            continue;
        auto lock = std::make_unique<FileLock>(folder.getChildFile(STAGING_LOCK_NAME));
        if (!lock->is_held()) {
            log.write(lock->is_taken() ? texts::staging_in_use(folder) : texts::staging_without_locks(folder));
            continue;
        }

        if (const auto file = folder.getChildFile(JOURNAL_NAME); file.existsAsFile() && !recover(file, context)) {
            keep_damaged(folder, lock, context);
            continue;
        }

        if (remove_locked_folder(folder, lock))
            log.write(texts::staging_removed(folder));
        else
            log.error(texts::staging_not_removed(folder));
    }
}

} // namespace zent
