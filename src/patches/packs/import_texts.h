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
/// `partial`: what a browser names the download while it writes it.
juce::String still_downloading(const Download& download, const juce::File& partial);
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
juce::String saves_not_carried_over(const juce::File& pack);
constexpr const char* LEFT_FOR_LATER = ", so it is left for a later start";
/// Why a download of the pack `name` updates none of these folders.
juce::String rivals(const juce::String& name, const juce::Array<juce::File>& folders);

// Why a download cannot go in: the reasons that follow a line's " - ". Sizes are the system's limits in bytes.
juce::String most_a_pack_may_hold(juce::int64 max_bytes);
/// `is_packs_folder`: the folder is the packs folder, beside which the download is staged; else the folder of a pack.
juce::String free_on_disk(const juce::File& folder, bool is_packs_folder, juce::int64 free_bytes,
                          juce::int64 kept_free_bytes);
juce::String aside_name_too_long(const juce::File& aside, int max_name_bytes);
juce::String in_the_way(const juce::File& place);
juce::String pack_folder_is_link();
juce::String holder_read_only(const juce::File& holder);
/// `where` is said after the path, as ", where the pack is built before it goes in,", or empty.
juce::String path_too_long(const juce::File& place, const char* where, int max_path_bytes);
/// What `path_too_long` says of a path below the folder where a pack is built.
constexpr const char* WHERE_BUILT = ", where the pack is built before it goes in,";
juce::String entry_without_place(const juce::StringArray& steps);
juce::String name_too_long(const juce::String& name, int max_name_bytes);
juce::String pack_file_read_only(const juce::File& file);
juce::String file_and_folder_alike(const juce::String& place);
/// Two entries of the download whose names the pack's disk takes for one.
juce::String names_meet(const juce::String& first, const juce::String& second);
juce::String pack_folder_read_only(const juce::File& folder);
juce::String pack_holds_no_file_or_folder(const juce::File& entry);
juce::String pack_file_unreadable(const juce::File& file);
juce::String built_path_too_long(const juce::File& file, int max_path_bytes);
juce::String pack_folder_unreadable(const juce::File& folder);

// Downloaded folders.
juce::String pack_is_link(const juce::File& source);
juce::String pack_holds_special(const juce::File& source, const juce::File& special);
juce::String registered_in_downloads(const juce::String& name);
/// Why a folder could not be staged: one of its files.
juce::String file_not_copied(const juce::File& failed);
juce::String folder_copied(const juce::File& folder);
juce::String pack_not_copied(const juce::String& name, const juce::File& folder);

// Zipped packs.
juce::String archive_in_zip64(const juce::File& archive);
juce::String archive_damaged(const juce::File& archive);
juce::String archive_not_regular(const juce::File& archive);
/// Why none of an archive's packs can be installed: it holds no top folder, or none with a name a folder can have.
juce::String archive_without_packs(const juce::File& archive, bool has_top_folders);
juce::String zipped_pack_found(const juce::String& name, const juce::File& archive);
juce::String entry_leads_out(const juce::String& entry, const juce::File& archive);
juce::String archive_refused(const juce::File& archive);
juce::String entry_not_extracted(const juce::String& entry, const juce::File& archive);
/// Why an entry could not be extracted.
juce::String entry_failure(bool is_damaged);
juce::String pack_unzipped(const juce::File& folder);

// Either kind of download.
juce::String pack_updated(const juce::String& name, const juce::File& folder);
juce::String content_not_copied(const juce::File& download, const juce::File& folder);

// The packs folder and the downloads folder.
juce::String pack_folder_not_made(const juce::String& name, const juce::File& packs);
juce::String packs_folder_not_made(const juce::File& packs);
juce::String packs_folder_made(const juce::File& packs);
juce::String pack_folder_made(const juce::String& name, const juce::File& folder);
juce::String no_downloads_folder(const juce::File& downloads);
juce::String set_aside_passed_over(const juce::File& download);
/// `what` names the folder: "the packs folder" and the like.
juce::String own_content_passed_over(const juce::File& download, const juce::String& what, const juce::File& folder);
/// Of `num_downloads` more that stay refused, the first of which is `first`.
juce::String more_still_refused(int num_downloads, const juce::File& first);
juce::String still_refused(const juce::File& download, const juce::File* place);
juce::String refusals_not_written(const juce::File& file, const juce::String& error);

// What the user is told of a download that was not installed: why, and where it is now.
juce::String not_installed(const Download& download, const juce::String& reason, const juce::String& where);
juce::String where_left(const InstallJournal& journal, bool is_back);

// The install's steps.
juce::String undone(const Download& download, const juce::String& reason);
/// Why a pack could not be built or put in: reasons, as those of the checks.
juce::String folder_cannot_be_made(const juce::File& folder);
juce::String folder_not_made(const juce::File& folder);
juce::String file_not_written(const juce::File& file);
juce::String file_not_copied_to(const juce::File& file, const juce::File& copy);
juce::String journal_file_not_written(const juce::File& journal);
juce::String not_renamed_to(const juce::File& aside);
juce::String pack_not_renamed_into(const juce::File& target);
/// Why a pack that was renamed into its place is taken out again.
juce::String files_not_synced(const juce::File& build);
juce::String pack_not_as_planned(const juce::File& target, const juce::File& missing);
juce::String settings_file_not_written();
juce::String packs_not_renamed_into_place();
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
/// What follows "its journal" for a journal that cannot be read.
constexpr const char* JOURNAL_DAMAGED = "is damaged";
/// What follows "its journal" for one that names a place that no install makes.
juce::String journal_names_foreign(const juce::File& place);
juce::String journal_damaged(const juce::File& folder, const juce::String& cause);
juce::String damaged_download_put_back(const juce::File& download);
/// What the user is told once of an install whose journal is damaged: where its staging folder was kept, and where the
/// download is, when the folder names it.
juce::String journal_damaged_told(const juce::File& kept, const juce::File& download, const juce::File& aside,
                                  const juce::String& cause);
juce::String not_finished(const InstallJournal& journal, const juce::String& reason);
juce::String finished_late(const InstallJournal& journal);
juce::String undone_late(const InstallJournal& journal, bool is_back);

} // namespace zent::texts
