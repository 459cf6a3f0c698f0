/*
 * Words what an import writes to the log and tells the user; nothing here logs, or changes
 * anything on disk. Some functions give a whole line, others a fragment without capital or full
 * stop that is put into a line such as those of `undone`, `not_installed`, `too_large` or
 * `journal_damaged`. A change to a fragment therefore has to be read inside the line that takes
 * it. Two functions, `where_left` and `journal_damaged_told`, look at the disk as they are called,
 * so they must run after the renames they report on.
 */
#include "patches/packs/import_texts.h"

#include "vocabulary/product.h"

namespace zent::texts {

// The rounded size is for reading, the exact count for comparing two sizes that round alike: 1536
// gives "1.5 KB (1536 bytes)".
juce::String size_text(juce::int64 bytes) {
    return juce::File::descriptionOfSizeInBytes(bytes) + " (" + juce::String(bytes) + " bytes)";
}

juce::String import_locked_by_another() {
    return "Took no packs from the downloads folder now - another instance is taking packs from it";
}

// The import goes on after this line, so it warns of a second instance, where
// `import_locked_by_another` says that nothing was taken.
juce::String import_lock_failed(const juce::File& lock_file) {
    return "Could not lock " + lock_file.getFullPathName() +
           ", so another instance may take packs from the downloads folder at the same time";
}

// A whole line for an import that did not begin; `settings_not_written` is the fragment for a
// single download.
juce::String settings_not_kept(const juce::File& settings) {
    return "Took no packs from the downloads folder - the settings file cannot be written, so no new pack would stay "
           "registered: " +
           settings.getFullPathName();
}

juce::String no_new_pack_folders(const juce::File& downloads) {
    return "No new packs found in downloads folder " + downloads.getFullPathName();
}

// `kind` is a bare noun such as "pack", which gives "Left pack /path in the downloads folder".
juce::String not_listed(const Download& download) {
    return "Left " + juce::String(download.kind) + " " + download.file.getFullPathName() +
           " in the downloads folder - what it holds could not be listed";
}

// Names two files: the download that was looked at, and the partial one the browser is still
// writing.
juce::String still_downloading(const Download& download, const juce::File& partial) {
    return "Left " + juce::String(download.kind) + " " + download.file.getFullPathName() +
           " in the downloads folder for now - a browser is still writing it as " + partial.getFullPathName() +
           ", and it is taken by a later start once that is done";
}

juce::String not_finished_yet(const Download& download, double seconds_since_change, double settle_seconds) {
    // A change time ahead of the clock gives negative seconds, which are shown as 0.0. Both times
    // have one decimal: 3.27 s against a limit of 10 reads "3.3 s ago" and "for 10.0 s".
    return "Left " + juce::String(download.kind) + " " + download.file.getFullPathName() +
           " in the downloads folder for now - it changed " + juce::String(std::max(seconds_since_change, 0.0), 1) +
           " s ago, and is taken by a later start once it stays as it is for " + juce::String(settle_seconds, 1) +
           " s, as a finished download does";
}

// For a change noticed before anything was put in place; once the packs are in,
// `changed_after_install` is the line.
juce::String changed_meanwhile(const Download& download) {
    return "Left " + juce::String(download.kind) + " " + download.file.getFullPathName() +
           " in the downloads folder, and installed nothing of it - it changed while it was installed, so it may not "
           "be finished; a later start takes it once it stays as it is";
}

// The packs are installed here, but the download may by now hold more than they do, so it is kept.
// `is_back` tells whether it got its own name again; if not, the line gives the name under which
// it lies.
juce::String changed_after_install(const InstallJournal& journal, bool is_back) {
    return "Did not delete " + journal.kind + " " + journal.download.getFullPathName() +
           " - it changed while it was installed, so it may hold more than its packs have now; " +
           (is_back ? juce::String("it is back in the downloads folder, and a later start installs it again")
                    : "it stays there as " + journal.aside.getFullPathName() +
                          ", which no instance takes, since it could not be renamed back");
}

// `limit` follows "more than the ", so it begins with a size and has no article of its own, as the
// texts of `most_a_pack_may_hold` and `free_on_disk` do.
juce::String too_large(const Download& download, juce::int64 num_bytes, const juce::String& limit) {
    return "Left " + juce::String(download.kind) + " " + download.file.getFullPathName() +
           " in the downloads folder - its files would take " + size_text(num_bytes) + ", more than the " + limit;
}

juce::String left_whole(const Download& download) {
    return "Left " + juce::String(download.kind) + " " + download.file.getFullPathName() +
           " in the downloads folder, and installed nothing of it";
}

// A fragment giving the reason. An installed download that kept its own name would look like a new
// one to the next instance, hence the second half.
juce::String not_renamed_aside(const juce::File& aside) {
    return "it could not be renamed to " + aside.getFullPathName() + ", and so a later instance would take it again";
}

// `what` is the word before "folder", without article or spaces.
juce::String folder_read_only(const char* what, const juce::File& folder) {
    return "the " + juce::String(what) + " folder " + folder.getFullPathName() +
           " is read-only, so the download could not be renamed aside as it is installed";
}

juce::String settings_not_written(const juce::File& settings) {
    return "the settings file " + settings.getFullPathName() +
           " could not be written, so its new packs would not stay registered";
}

// Sums up all passed over archives in one line, however many there are. Five of them read "ignored
// 5 zip archives", then three names and "and 2 more"; a single one reads "1 zip archive".
juce::String ordinary_archives_passed_over(const juce::StringArray& names) {
    constexpr int NUM_NAMED = 3;
    auto named = names;
    // The second argument is a count, not an end index. It is larger than what is left, and JUCE
    // cuts it down to that; with three names or fewer nothing is removed.
    named.removeRange(NUM_NAMED, names.size());
    return "searching for zipped packs - ignored " + juce::String(names.size()) + " zip " +
           (names.size() == 1 ? "archive" : "archives") + " without \"" + juce::String(PACK_ARCHIVE_MARK) +
           "\" in the name: " + named.joinIntoString(", ") +
           (names.size() > NUM_NAMED ? " and " + juce::String(names.size() - NUM_NAMED) + " more" : juce::String());
}

// A fragment: the install waited for a save into the pack and gave up, so the pack's name is given
// here and the download's by the line around it.
juce::String pack_busy(const juce::File& pack) {
    return "a patch was being saved into the pack " + pack.getFullPathName() + " for longer than an update waits";
}

// Saves made while the update was being built are in the pack's present folder only; replacing it
// without them would lose them.
juce::String saves_not_carried_over(const juce::File& pack) {
    return "what was saved into the pack " + pack.getFullPathName() +
           " since its update began could not be put into "
           "the update";
}

// Lists full paths, since the label is the same for all of these folders and could not tell them
// apart.
juce::String rivals(const juce::String& name, const juce::Array<juce::File>& folders) {
    juce::StringArray paths;
    for (const auto& folder : folders)
        paths.add(folder.getFullPathName());
    return "the registered folders " + paths.joinIntoString(", ") + " all have the label " + name +
           ", and which of them it should update cannot be told";
}

// `reason` is a fragment without a full stop, which is added here, while `where` is a whole
// sentence that brings its own, as `where_left` returns. The download is named by its file name
// alone.
juce::String not_installed(const Download& download, const juce::String& reason, const juce::String& where) {
    return "Could not install " + download.file.getFileName() + " - " + reason + ". " + where;
}

// A whole sentence for the `where` of `not_installed`. Pass `is_back` as the outcome of renaming
// the download back, not as a guess before it.
juce::String where_left(const InstallJournal& journal, bool is_back) {
    if (is_back)
        return STAYS_IN_DOWNLOADS;
    // Looks whether something now has the download's own name, which would explain why the rename
    // back was refused; if nothing has, only the failure itself is stated.
    return "It lies in Downloads as " + journal.aside.getFileName() + ", which no instance takes, since " +
           (journal.download.exists() ? "another file has its own name now" : "it could not be renamed back") + ".";
}

// Only true once the undoing has succeeded, since it says that nothing of the install is left.
juce::String undone(const Download& download, const juce::String& reason) {
    return "Could not install " + juce::String(download.kind) + " " + download.file.getFullPathName() + " - " + reason +
           "; all of it was undone";
}

juce::String packs_folder_created(const juce::File& folder) {
    return "Created packs dir " + folder.getFullPathName();
}

juce::String journal_not_written(const juce::File& journal) {
    return "Could not write the journal " + journal.getFullPathName();
}

juce::String build_not_removed(const juce::File& folder, const juce::File& pack) {
    return "Could not remove " + folder.getFullPathName() + ", which was built for pack " + pack.getFullPathName();
}

// Gives the place of the old content because that folder is then where the pack's former files are
// to be found.
juce::String old_content_not_put_back(const juce::File& pack, const juce::File& old) {
    return "Could not put the old content of pack " + pack.getFullPathName() + " back - it lies in " +
           old.getFullPathName();
}

// The new content is in place here and only the leftover remains, unlike in
// `old_content_not_put_back`, where the pack lacks its old files.
juce::String old_content_not_removed(const juce::File& old, const juce::File& pack) {
    return "Could not remove " + old.getFullPathName() + ", the former content of pack " + pack.getFullPathName();
}

// The download has its own name again, which is what lets a later instance find it;
// `download_not_put_back` is the opposite case and gives the aside name.
juce::String download_put_back(const InstallJournal& journal) {
    return "Put " + journal.kind + " " + journal.download.getFullPathName() +
           " back in the downloads folder - a later instance installs it";
}

juce::String download_not_put_back(const InstallJournal& journal) {
    return "Left " + journal.kind + " " + journal.download.getFullPathName() + " as " +
           journal.aside.getFullPathName() + ", which no instance takes - it could not be renamed back";
}

// Gives the name that the download came with, not the one it was set aside under.
juce::String download_deleted(const InstallJournal& journal) {
    return "Deleted " + journal.kind + " from downloads folder " + journal.download.getFullPathName();
}

// The packs are installed, and only the deletion failed. The download keeps the name it was set
// aside under, so it is not installed a second time.
juce::String download_not_deleted(const InstallJournal& journal) {
    return "Could not delete " + journal.kind + " from downloads folder " + journal.download.getFullPathName() +
           " - it stays there as " + journal.aside.getFullPathName() + ", which no instance takes";
}

// For a folder whose lock is held, which proves a running instance; `staging_without_locks` is for
// a disk where a lock can prove nothing either way.
juce::String staging_in_use(const juce::File& folder) {
    return "Left staging folder " + folder.getFullPathName() + " alone - a running instance uses it";
}

juce::String staging_without_locks(const juce::File& folder) {
    return "Left staging folder " + folder.getFullPathName() + " alone - its disk has no locks, so it cannot be told " +
           "whether an instance that is running works in it";
}

juce::String staging_removed(const juce::File& folder) {
    return "Removed staging folder " + folder.getFullPathName() + ", which an instance that ended left";
}

juce::String staging_not_removed(const juce::File& folder) {
    return "Could not remove staging folder " + folder.getFullPathName();
}

// Begins with a verb because it is a `cause`: it follows "its journal " in `journal_damaged` and
// `journal_damaged_told`, as in "its journal names /some/place, which no install makes".
juce::String journal_names_foreign(const juce::File& place) {
    return "names " + place.getFullPathName() + ", which no install makes, so nothing that it names was touched";
}

// `cause` continues the sentence after "its journal ", so it must begin with a verb and have no
// full stop.
juce::String journal_damaged(const juce::File& folder, const juce::String& cause) {
    return "Left staging folder " + folder.getFullPathName() + " as it is - its journal " + cause;
}

// Names no pack or kind, only the download's path, as the damaged journal cannot be relied on for
// more.
juce::String damaged_download_put_back(const juce::File& download) {
    return "Put " + download.getFullPathName() + " back in the downloads folder, which an install whose journal is " +
           "damaged had set aside";
}

// Tells the whole state in one message: why the install could not be ended, where its files are
// kept, and where the download is now. Pass an empty `download` when the journal does not say
// which it was.
juce::String journal_damaged_told(const juce::File& kept, const juce::File& download, const juce::File& aside,
                                  const juce::String& cause) {
    const auto path = download.getFullPathName();
    // The order matters. An empty `download` is sorted out first, as it exists nowhere and would
    // end up as "no longer in Downloads" with no path. The download's own name comes before
    // `aside`, because under its own name the next instance takes it, whatever else lies there.
    const auto where =
        download == juce::File() ? juce::String("Which download it installed is not known.")
        : download.exists()
            ? "The download is in Downloads under its own name, and the next instance installs it: " + path
        : aside.exists()
            ? "The download " + path + " lies in Downloads as " + aside.getFileName() + ", which no instance takes."
            : "The download " + path + " is no longer in Downloads.";
    return "An install that an instance that ended had begun could be neither finished nor undone, since its journal " +
           cause + ". What it had built or set aside is kept in " + kept.getFullPathName() + ". " + where;
}

// `reason` is a fragment that ends the line, so it has no full stop.
juce::String not_finished(const InstallJournal& journal, const juce::String& reason) {
    return "Could not finish installing " + journal.kind + " " + journal.download.getFullPathName() +
           ", which an instance that ended had begun - " + reason;
}

juce::String finished_late(const InstallJournal& journal) {
    return "Finished installing " + journal.download.getFileName() +
           ", which an instance that ended had begun: " + journal.download.getFullPathName();
}

// `is_back` tells whether the download has its own name again; only then may the text promise that
// the next instance installs it.
juce::String undone_late(const InstallJournal& journal, bool is_back) {
    const auto start =
        "Did not install " + journal.download.getFileName() + ", since the instance that installed it ended part-way. ";
    if (is_back)
        return start + "It is back in Downloads, and will be installed by the next instance: " +
               journal.download.getFullPathName();
    // `where_left` gives only the file name of the aside place and ends its sentence, so the full
    // path is added after it.
    return start + where_left(journal, false) + " " + journal.aside.getFullPathName();
}

// One wording for both cases, as `involves_link` answers yes or no and does not say where the link
// is.
juce::String pack_is_link(const juce::File& source) {
    return "Refused pack " + source.getFullPathName() + " - it is or holds a link";
}

// Names the entry as well as the pack, since it may lie at any depth.
juce::String pack_holds_special(const juce::File& source, const juce::File& special) {
    return "Refused pack " + source.getFullPathName() + " - " + special.getFullPathName() +
           " in it is no regular file but a pipe, a socket or a device";
}

// Taking such a pack as an update would copy it onto itself and then delete it, as it is its own
// download.
juce::String registered_in_downloads(const juce::String& name) {
    return "pack " + name + " is registered in the download folder, ignored for update.";
}

// Fits after a name, with "its" standing for the download. The file named is the source, even when
// writing its copy was what failed.
juce::String file_not_copied(const juce::File& failed) {
    return "its file " + failed.getFullPathName() + " could not be copied whole";
}

// The line for a new pack made from a folder; `pack_updated` is the one for a registered pack, and
// `pack_unzipped` speaks of an archive.
juce::String folder_copied(const juce::File& folder) {
    return "Successfully copied pack content to " + folder.getFullPathName();
}

// For an update, so the pack's name is enough to know it; `content_not_copied` gives the
// download's path for a pack that is still new.
juce::String pack_not_copied(const juce::String& name, const juce::File& folder) {
    return "Could not copy pack " + name + " to " + folder.getFullPathName();
}

// Kept apart from `archive_damaged` because the archive itself is intact and the user can pack it
// anew. The ordinary form counts entries in 16 bits and sizes in 32, which is where the two limits
// come from.
juce::String archive_in_zip64(const juce::File& archive) {
    return "Could not read zipped pack " + archive.getFullPathName() +
           " - it is in the Zip64 form, which archives of more than 65,535 entries or 4 GB take and this program does "
           "not read; an archive of the pack in the ordinary form can be installed";
}

juce::String archive_damaged(const juce::File& archive) {
    return "Could not read zipped pack " + archive.getFullPathName() + " - the archive is damaged";
}

// Says that nothing was read, because the kind of file was enough to turn it down.
juce::String archive_not_regular(const juce::File& archive) {
    return "Left zipped pack " + archive.getFullPathName() +
           " in the downloads folder, and read nothing of it - it is no regular file but a pipe, a socket or a device";
}

// With `has_top_folders` there were folders at the top but none with a usable name; without it
// there was nothing at the top that could be a pack.
juce::String archive_without_packs(const juce::File& archive, bool has_top_folders) {
    return "Left zipped pack " + archive.getFullPathName() + " in the downloads folder - " +
           (has_top_folders ? "none of its packs has a name that a folder can have"
                            : "it holds no pack, which would be a folder at its top");
}

juce::String zipped_pack_found(const juce::String& name, const juce::File& archive) {
    return "Found zipped pack " + name + " at " + archive.getFullPathName();
}

// Names the one entry at fault; `archive_refused` says what that means for the archive, which is
// that none of it is installed.
juce::String entry_leads_out(const juce::String& entry, const juce::File& archive) {
    return "Refused entry " + entry + " of " + archive.getFullPathName() + " - it could lead out of its pack";
}

juce::String archive_refused(const juce::File& archive) {
    return "Left zipped pack " + archive.getFullPathName() + " in the downloads folder, and installed nothing of it";
}

// The log line for one entry. `entry_failure` words the reason separately, as a fragment.
juce::String entry_not_extracted(const juce::String& entry, const juce::File& archive) {
    return "Could not extract " + entry + " from " + archive.getFullPathName();
}

// Tells a bad archive from a bad target: a damaged entry stays so, while a failed write may work
// once there is room or permission.
juce::String entry_failure(bool is_damaged) {
    return is_damaged ? "the entry is damaged" : "it could not be written";
}

juce::String pack_unzipped(const juce::File& folder) {
    return "Unzipped pack content to " + folder.getFullPathName();
}

juce::String pack_updated(const juce::String& name, const juce::File& folder) {
    return "Updated pack " + name + " at " + folder.getFullPathName();
}

juce::String content_not_copied(const juce::File& download, const juce::File& folder) {
    return "Could not copy pack content from " + download.getFullPathName() + " to " + folder.getFullPathName();
}

// A `limit` for `too_large`. With a maximum of 4 GB the line ends "more than the 4.0 GB
// (4294967296 bytes) that a pack may hold".
juce::String most_a_pack_may_hold(juce::int64 max_bytes) {
    return size_text(max_bytes) + " that a pack may hold";
}

juce::String free_on_disk(const juce::File& folder, bool is_packs_folder, juce::int64 free_bytes,
                          juce::int64 kept_free_bytes) {
    // The free space is shown as measured and the reserve beside it, not the difference. With 3 GB
    // free and 1 GB kept, the download may take 2 GB, and the reader can see why it is less than
    // the disk shows.
    return size_text(free_bytes) + " free on the disk of " + (is_packs_folder ? "the packs folder " : "the pack ") +
           folder.getFullPathName() + ", less the " + size_text(kept_free_bytes) + " kept free there";
}

// The limit is in bytes: a letter outside ASCII takes two or more in UTF-8, so a name may be too
// long with fewer letters than the number given.
juce::String aside_name_too_long(const juce::File& aside, int max_name_bytes) {
    return "it could not be renamed to " + aside.getFullPathName() + ", a name longer than the " +
           juce::String(max_name_bytes) + " bytes that this system allows a name";
}

juce::String in_the_way(const juce::File& place) {
    return "a file or folder of the pack is in the way: " + place.getFullPathName();
}

// Gives no path, so the line that takes this reason has to name the pack or the download.
juce::String pack_folder_is_link() {
    return "the pack's folder is a link";
}

// Putting a folder in place by a rename changes the folder above it, so that one must be writable
// too, not just the pack.
juce::String holder_read_only(const juce::File& holder) {
    return "the folder " + holder.getFullPathName() + ", which holds the pack, is read-only";
}

juce::String path_too_long(const juce::File& place, const char* where, int max_path_bytes) {
    // `where` is joined to the path without a space, so it is either empty or begins with its own.
    return "the path " + place.getFullPathName() + where + " would be longer than the " + juce::String(max_path_bytes) +
           " bytes that this system allows a path";
}

// The steps are joined by "/" on every system, as an archive writes them: "a" and "b.wav" give
// "a/b.wav".
juce::String entry_without_place(const juce::StringArray& steps) {
    return "the entry " + steps.joinIntoString("/") + " has no place in the pack";
}

// About one name in a path, where `path_too_long` is about the whole; a path can be within its
// limit and still hold such a name.
juce::String name_too_long(const juce::String& name, int max_name_bytes) {
    return "the name " + name + " is longer than the " + juce::String(max_name_bytes) +
           " bytes that this system allows a name";
}

// A read-only file counts as one the user wants to keep, so it stops the update instead of being
// replaced.
juce::String pack_file_read_only(const juce::File& file) {
    return "the pack's file " + file.getFullPathName() + " is read-only";
}

// One place cannot be both, so the install could only put in one of the two and would drop the
// other.
juce::String file_and_folder_alike(const juce::String& place) {
    return "a file and a folder of the download have the same place: " + place;
}

// "Kick.wav" and "kick.wav" are two files in the download, but on such a disk the second would
// replace the first without an error. Both are named, as either can be renamed to solve it.
juce::String names_meet(const juce::String& first, const juce::String& second) {
    return "two entries of the download would be one on the disk of the pack, which does not tell capitals from small "
           "letters: " +
           first + " and " + second;
}

juce::String pack_folder_read_only(const juce::File& folder) {
    return "the pack's folder " + folder.getFullPathName() + " is read-only";
}

// A pipe, socket or device in the present pack cannot be carried over into an update as a file or
// folder can.
juce::String pack_holds_no_file_or_folder(const juce::File& entry) {
    return "the pack holds " + entry.getFullPathName() + ", which is neither a file nor a folder";
}

// A file that cannot be read cannot be copied into the updated pack either, and would be missing
// from it.
juce::String pack_file_unreadable(const juce::File& file) {
    return "the pack's file " + file.getFullPathName() + " cannot be read";
}

// The path that is too long is the one the file would have where the update is built, not the one
// shown, which works as it is. `WHERE_BUILT` follows "a path" directly and has to bring its own
// space.
juce::String built_path_too_long(const juce::File& file, int max_path_bytes) {
    return "the pack's file " + file.getFullPathName() + " would have a path" + WHERE_BUILT + " longer than the " +
           juce::String(max_path_bytes) + " bytes that this system allows a path";
}

juce::String pack_folder_unreadable(const juce::File& folder) {
    return "the pack's folder " + folder.getFullPathName() + " could not be read";
}

juce::String pack_folder_not_made(const juce::String& name, const juce::File& packs) {
    // The name is added as plain text, not by `getChildFile`, which would resolve steps such as
    // ".." and show another path than the name suggests. The separator is added only if the
    // folder's path does not end in one.
    return "Could not create dir for pack " + name + " at " +
           juce::File::addTrailingSeparator(packs.getFullPathName()) + name;
}

juce::String packs_folder_not_made(const juce::File& packs) {
    return "Could not create packs dir " + packs.getFullPathName();
}

// The same words as `packs_folder_created`; the two stay alike only when they are changed
// together.
juce::String packs_folder_made(const juce::File& packs) {
    return "Created packs dir " + packs.getFullPathName();
}

juce::String pack_folder_made(const juce::String& name, const juce::File& folder) {
    return "Created new dir for pack " + name + " at " + folder.getFullPathName();
}

juce::String no_downloads_folder(const juce::File& downloads) {
    return "There is no Downloads folder to look for packs in: " + downloads.getFullPathName();
}

// Tells the user how to have it installed again. The suffix comes from the constant by which such
// downloads are recognised, so the advice follows a change of it.
juce::String set_aside_passed_over(const juce::File& download) {
    return "Passed over " + download.getFullPathName() +
           " in the downloads folder - an install took it and gave it this name, which no instance takes; renamed "
           "without \"" +
           juce::String(INSTALLED_SUFFIX) + "\" at its end, it is installed again";
}

// `what` is a noun phrase with its article that stands before the folder's path. The one wording
// covers a download that is the folder, contains it or is inside it.
juce::String own_content_passed_over(const juce::File& download, const juce::String& what, const juce::File& folder) {
    return "Passed over " + download.getFullPathName() + " in the downloads folder - it is, holds or lies in " + what +
           " " + folder.getFullPathName();
}

// Stands for the refused downloads that get no line of their own, so `num_downloads` counts only
// those, and `first` is the first among them.
juce::String more_still_refused(int num_downloads, const juce::File& first) {
    return "Did not read " + juce::String(num_downloads) + " more " + (num_downloads == 1 ? "download" : "downloads") +
           " again, from " + first.getFullPathName() + " on, which stay in the downloads folder - each was refused " +
           "at an earlier start, and neither it nor what kept it out has changed since";
}

// `place` is what kept the download out, or null when the reason lay in the download alone. With
// it the line ends "neither it nor /place, which kept it out, has changed since", without it "and
// has not changed since".
juce::String still_refused(const juce::File& download, const juce::File* place) {
    return "Did not read " + download.getFullPathName() + " again, which stays in the downloads folder - it was " +
           "refused at an earlier start, and " +
           (place != nullptr ? "neither it nor " + place->getFullPathName() + ", which kept it out, has"
                             : juce::String("has not")) +
           " changed since";
}

// The cost of this failure is time only: refused downloads are read once more and judged anew.
juce::String refusals_not_written(const juce::File& file, const juce::String& error) {
    return "Could not write " + file.getFullPathName() + " - " + error +
           ", and so the next start reads the refused downloads again";
}

// States that the folder is impossible to make, whereas `folder_not_made` reports an attempt that
// failed.
juce::String folder_cannot_be_made(const juce::File& folder) {
    return "the folder " + folder.getFullPathName() + " cannot be made";
}

juce::String folder_not_made(const juce::File& folder) {
    return "the folder " + folder.getFullPathName() + " could not be made";
}

juce::String file_not_written(const juce::File& file) {
    return "the file " + file.getFullPathName() + " could not be written";
}

// Gives both ends of the copy, since either the read or the write may have failed;
// `file_not_copied` gives the source alone.
juce::String file_not_copied_to(const juce::File& file, const juce::File& copy) {
    return "its file " + file.getFullPathName() + " could not be copied to " + copy.getFullPathName();
}

// The fragment form, to be used as a reason; `journal_not_written` is the whole log line.
juce::String journal_file_not_written(const juce::File& journal) {
    return "the journal " + journal.getFullPathName() + " could not be written";
}

// Only the new file name, which is shorter than the full path in `not_renamed_aside` and leaves
// out what follows from the failure.
juce::String not_renamed_to(const juce::File& aside) {
    return "it could not be renamed to " + aside.getFileName();
}

juce::String pack_not_renamed_into(const juce::File& target) {
    return "its pack could not be renamed into " + target.getFullPathName();
}

// Names the built folder and no file, since `FileSyncs::finish` gives one answer for all the files
// added to it.
juce::String files_not_synced(const juce::File& build) {
    return "the disk did not take all the files put into " + build.getFullPathName();
}

// For a rename that reported success while the content did not arrive. `missing` is the first
// proof of it, so the result of a rename alone is not relied on.
juce::String pack_not_as_planned(const juce::File& target, const juce::File& missing) {
    return "its pack lacked " + missing.getFullPathName() + " once it was renamed into " + target.getFullPathName() +
           ", as on a disk whose renames lose what a folder holds";
}

// Has no path, unlike `settings_not_written`, so it suits a text where the file's place would not
// help.
juce::String settings_file_not_written() {
    return "the settings file cannot be written";
}

juce::String packs_not_renamed_into_place() {
    return "its packs could not be renamed into place";
}

} // namespace zent::texts
