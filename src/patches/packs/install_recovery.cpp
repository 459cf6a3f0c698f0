#include "patches/packs/install_recovery.h"

#include "patches/content_folders.h"
#include "patches/packs/file_moves.h"
#include "patches/packs/import_texts.h"
#include "patches/packs/install_journal.h"
#include "patches/packs/pack_lock.h"
#include "patches/packs/pack_swap.h"
#include "patches/packs/staging_folder.h"
#include "storage/locations.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

namespace zent {
namespace {

namespace fs = std::filesystem;

/// Puts `from` at `to` in one step, as a link where the disk allows, so that a kill leaves the build's file whole.
bool carry_file(const fs::path& from, const fs::path& to) {
    auto part = to;
    part.replace_filename(fs::path(".") += to.filename());
    part += ".carried";
    std::error_code error;
    fs::remove(part, error);
    fs::create_hard_link(from, part, error);
    if (error && !copy_bytes(to_file(from), to_file(part)))
        return false;
    fs::rename(part, to, error);
    if (error)
        fs::remove(part, error);
    return !error;
}

/// Puts into a pack's build what was saved into the pack after the build was made. The install held the pack's lock
/// from before its copy until it was killed, after the journal's last write, so what was saved meanwhile is in the
/// build and what was not came after that write: a file that the build lacks, or one that differs from the build's and
/// was written no earlier than the journal. The build's own times tell nothing, since its files are links to the pack's
/// and the download's keep the times of their staging. A file of the download that was saved over since stays as saved.
bool carry_over_saves(const InstallJournal::Pack& pack, const juce::File& journal_file) {
    if (!pack.existed || !pack.build.isDirectory() || !pack.target.isDirectory() || pack.old.exists())
        return true;
    std::error_code error;
    const auto committed = fs::last_write_time(to_path(journal_file), error);
    if (error)
        return false;
    const auto from = to_path(pack.target);
    const auto to = to_path(pack.build);
    for (fs::recursive_directory_iterator entries(from, error), end; !error && entries != end;
         entries.increment(error)) {
        const auto status = entries->symlink_status(error);
        if (error)
            return false;
        const auto copy = to / entries->path().lexically_relative(from);
        const auto copy_status = fs::symlink_status(copy, error);
        if (error && copy_status.type() != fs::file_type::not_found)
            return false;
        error.clear();
        if (fs::is_directory(status)) {
            if (!fs::exists(copy_status) && !fs::create_directory(copy, error))
                return false;
            continue;
        }
        if (!fs::is_regular_file(status)) // Saves make no links.
            continue;
        if (fs::exists(copy_status)) {
            const bool is_written_later = entries->last_write_time(error) >= committed;
            if (error)
                return false;
            if (!is_written_later || to_file(entries->path()).hasIdenticalContentTo(to_file(copy)))
                continue;
        }
        if (!carry_file(entries->path(), copy))
            return false;
    }
    return !error;
}

/// Whether the path is absolute and says each folder once, the way an install writes it: with no "." or "..".
bool is_plain_path(const juce::File& file) {
    const auto path = to_path(file);
    return path.is_absolute() && path.lexically_normal() == path;
}

/// Whether the download and its name aside are where an install finds and renames a download: in the downloads folder
/// or in a folder directly in it, and the name aside beside the download, with the ending that no importer takes.
bool is_download_place(const juce::File& download, const juce::File& aside) {
    const auto folder = download.getParentDirectory();
    return is_plain_path(download) && (folder == downloads_dir() || folder.getParentDirectory() == downloads_dir()) &&
           (aside == juce::File() || (is_plain_path(aside) && aside.getParentDirectory() == folder &&
                                      aside.getFileName().endsWith(INSTALLED_SUFFIX) && aside != download));
}

/// The first place that the journal names and that no install makes; empty when it names none. An install touches only
/// its staging folder, a pack's own folder in the packs folder or registered and the hidden folders beside that, and
/// the download under its own name and its name aside. A journal that names anything else was not written by an
/// install, or was damaged in a way that still reads, and acting on it could delete or replace any of the user's files.
juce::File foreign_place(const InstallJournal& journal, const juce::File& staging, const ContentFolders& folders) {
    if (!is_download_place(journal.download, {}))
        return journal.download;
    if (!is_download_place(journal.download, journal.aside))
        return journal.aside;
    const auto id = staging.getFileName().fromFirstOccurrenceOf(STAGING_PREFIX, false, false);
    const auto registered = folders.get_pack_dirs();
    const auto is_staged = [&](const juce::File& folder, const char* prefix) {
        const auto name = folder.getFileName();
        return folder.getParentDirectory() == staging && name.startsWith(prefix) &&
               name.substring(static_cast<int>(std::strlen(prefix))).containsOnly("0123456789") &&
               name.length() > static_cast<int>(std::strlen(prefix));
    };
    const auto is_beside = [&](const juce::File& folder, const juce::File& target, const char* what) {
        return folder == target.getSiblingFile("." + target.getFileName() + "." + what + "-" + id);
    };
    for (const auto& pack : journal.packs) {
        const auto& target = pack.target;
        const bool is_pack = target.getParentDirectory() == packs_dir() ||
                             std::ranges::any_of(registered, [&](const juce::File& folder) {
                                 return folder == target || folder.isAChildOf(target);
                             });
        if (!is_plain_path(target) || !is_pack || target.getFileName().startsWithChar('.'))
            return target;
        if (!is_staged(pack.build, "pack-") && !is_beside(pack.build, target, "incoming"))
            return pack.build;
        if (!is_staged(pack.old, "old-") && !is_beside(pack.old, target, "replaced"))
            return pack.old;
    }
    return {};
}

/// The staging folder of an install whose journal is damaged or names a place that no install makes, which may hold a
/// pack's old content: the download goes back under its own name where its note says which it is, and the folder is
/// kept under a name that no start takes up again, so that the user is told of it once. `cause` follows "its journal".
void keep_damaged(const juce::File& folder, std::unique_ptr<FileLock>& lock, const ImportContext& context,
                  const juce::String& cause) {
    const auto& log = context.log;
    log.error(texts::journal_damaged(folder, cause));
    auto [download, aside] = read_download_note(folder);
    if (!is_download_place(download, aside))
        download = aside = juce::File();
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
    const auto text = texts::journal_damaged_told(kept, download, aside, cause);
    log.error(text);
    context.hooks.tell(text);
}

enum class Recovery { DONE, DAMAGED, FOREIGN, LEFT };

/// The install that the journal in a staging folder tells of, finished or undone; or left for a later start while a
/// patch is being saved into one of its packs.
Recovery recover(const juce::File& journal_file, const ImportContext& context, juce::File& foreign) {
    const auto& log = context.log;
    auto journal = InstallJournal::read(journal_file);
    if (!journal)
        return Recovery::DAMAGED;
    foreign = foreign_place(*journal, journal_file.getParentDirectory(), context.folders);
    if (foreign != juce::File())
        return Recovery::FOREIGN;
    const auto tell = [&](const juce::String& text) {
        log.write(text);
        context.hooks.tell(text);
    };
    // Held until the packs are in or the install is undone, as the install holds them, so that no save falls between
    // what is carried over into a build and its swap.
    std::vector<std::unique_ptr<FileLock>> pack_locks;
    if (journal->state == InstallJournal::State::COMMITTED) {
        for (const auto& pack : journal->packs) {
            if (!pack.existed)
                continue;
            auto lock = lock_pack(pack.target);
            if (lock.is_taken) {
                log.error(texts::not_finished(*journal, texts::pack_busy(pack.target)) + texts::LEFT_FOR_LATER);
                return Recovery::LEFT;
            }
            pack_locks.push_back(std::move(lock.lock));
        }
        const auto put_in = [&](const auto& pack) {
            if (carry_over_saves(pack, journal_file))
                return swap_in(pack, context);
            log.error(texts::saves_not_carried_over(pack.target));
            return false;
        };
        // A pack registered now would be lost to the list, so the download waits for a start that keeps it.
        if (!context.folders.keeps_registrations()) {
            log.error(texts::not_finished(*journal, texts::settings_file_not_written()));
        } else if (std::ranges::all_of(journal->packs, put_in)) {
            for (const auto& pack : journal->packs)
                if (const auto missing = missing_from(pack); missing != juce::File()) {
                    log.error(texts::not_finished(*journal, texts::pack_not_as_planned(pack.target, missing)));
                    const bool is_back = undo_install(*journal, context);
                    tell(texts::undone_late(*journal, is_back));
                    return Recovery::DONE;
                }
            if (bool is_back = true; !finish_install(*journal, context, is_back)) {
                log.error(texts::not_finished(*journal, texts::settings_not_written(settings_file())));
                tell(texts::undone_late(*journal, is_back));
                return Recovery::DONE;
            }
            tell(texts::finished_late(*journal));
            return Recovery::DONE;
        } else {
            log.error(texts::not_finished(*journal, texts::packs_not_renamed_into_place()));
        }
    }
    const bool is_back = undo_install(*journal, context);
    tell(texts::undone_late(*journal, is_back));
    return Recovery::DONE;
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

        if (const auto file = folder.getChildFile(JOURNAL_NAME); file.existsAsFile()) {
            juce::File foreign;
            const auto recovery = recover(file, context, foreign);
            if (recovery == Recovery::DAMAGED)
                keep_damaged(folder, lock, context, texts::JOURNAL_DAMAGED);
            else if (recovery == Recovery::FOREIGN)
                keep_damaged(folder, lock, context, texts::journal_names_foreign(foreign));
            if (recovery != Recovery::DONE)
                continue;
        }

        if (remove_locked_folder(folder, lock))
            log.write(texts::staging_removed(folder));
        else
            log.error(texts::staging_not_removed(folder));
    }
}

} // namespace zent
