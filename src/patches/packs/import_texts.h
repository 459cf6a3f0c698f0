#pragma once

#include "patches/packs/install_journal.h"
#include "patches/packs/pack_plan.h"

// The lines that an import writes to the log and the messages it gives the user, in one place, so that the two say the
// same and tests and docs can find them.

namespace zent::texts {

/// What the user is told of where a download stays that was not installed and is still under its own name.
constexpr const char* STAYS_IN_DOWNLOADS = "It stays in Downloads.";

juce::String size_text(juce::int64 bytes);

// The import as a whole.
juce::String import_locked_by_another();
juce::String import_lock_failed(const juce::File& lock_file);
juce::String settings_not_kept(const juce::File& settings);
juce::String no_new_pack_folders(const juce::File& downloads);

// Checks and refusals.
juce::String not_listed(const Download& download);
juce::String not_finished_yet(const Download& download, double seconds_since_change, double settle_seconds);
juce::String changed_meanwhile(const Download& download);
juce::String changed_after_install(const InstallJournal& journal, bool is_back);
juce::String too_large(const Download& download, juce::int64 num_bytes, const juce::String& limit);
/// The start of a line for a download of which nothing was installed, before " - " and the reason.
juce::String left_whole(const Download& download);
juce::String not_renamed_aside(const juce::File& aside);
/// Why nothing can go into or out of a folder: "the downloads folder ... is read-only".
juce::String folder_read_only(const char* what, const juce::File& folder);
juce::String settings_not_written(const juce::File& settings);
/// One line for all the archives in the downloads folder that are no packs, however many: the first few by name.
juce::String ordinary_archives_passed_over(const juce::StringArray& names);
/// Why the pack could not be updated now.
juce::String pack_busy(const juce::File& pack);
/// Why a download of the pack `name` updates none of these folders.
juce::String rivals(const juce::String& name, const juce::Array<juce::File>& folders);

// What the user is told of a download that was not installed: why, and where it is now.
juce::String not_installed(const Download& download, const juce::String& reason, const juce::String& where);
juce::String where_left(const InstallJournal& journal, bool is_back);

// The install's steps.
juce::String undone(const Download& download, const juce::String& reason);
juce::String packs_folder_created(const juce::File& folder);
juce::String journal_not_written(const juce::File& journal);
juce::String build_not_removed(const juce::File& folder, const juce::File& pack);
juce::String old_content_not_put_back(const juce::File& pack, const juce::File& old);
juce::String old_content_not_removed(const juce::File& old, const juce::File& pack);
juce::String download_put_back(const InstallJournal& journal);
juce::String download_not_put_back(const InstallJournal& journal);
juce::String download_deleted(const InstallJournal& journal);
juce::String download_not_deleted(const InstallJournal& journal);

// Recovery at the next start.
juce::String staging_in_use(const juce::File& folder);
juce::String staging_without_locks(const juce::File& folder);
juce::String staging_removed(const juce::File& folder);
juce::String staging_not_removed(const juce::File& folder);
juce::String journal_damaged(const juce::File& folder);
juce::String damaged_download_put_back(const juce::File& download);
/// What the user is told once of an install whose journal is damaged: where its staging folder was kept, and where the
/// download is, when the folder names it.
juce::String journal_damaged_told(const juce::File& kept, const juce::File& download, const juce::File& aside);
juce::String not_finished(const InstallJournal& journal, const juce::String& reason);
juce::String finished_late(const InstallJournal& journal);
juce::String undone_late(const InstallJournal& journal, bool is_back);

} // namespace zent::texts
