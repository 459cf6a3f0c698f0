#include "patches/packs/import_texts.h"

#include "vocabulary/product.h"

namespace zent::texts {

juce::String size_text(juce::int64 bytes) {
    return juce::File::descriptionOfSizeInBytes(bytes) + " (" + juce::String(bytes) + " bytes)";
}

juce::String import_locked_by_another() {
    return "Took no packs from the downloads folder now - another instance is taking packs from it";
}

juce::String import_lock_failed(const juce::File& lock_file) {
    return "Could not lock " + lock_file.getFullPathName() +
           ", so another instance may take packs from the downloads folder at the same time";
}

juce::String settings_not_kept(const juce::File& settings) {
    return "Took no packs from the downloads folder - the settings file cannot be written, so no new pack would stay "
           "registered: " +
           settings.getFullPathName();
}

juce::String no_new_pack_folders(const juce::File& downloads) {
    return "No new packs found in downloads folder " + downloads.getFullPathName();
}

juce::String not_listed(const Download& download) {
    return "Left " + juce::String(download.kind) + " " + download.file.getFullPathName() +
           " in the downloads folder - what it holds could not be listed";
}

juce::String not_finished_yet(const Download& download, double seconds_since_change, double settle_seconds) {
    return "Left " + juce::String(download.kind) + " " + download.file.getFullPathName() +
           " in the downloads folder for now - it changed " + juce::String(std::max(seconds_since_change, 0.0), 1) +
           " s ago, and is taken by a later start once it stays as it is for " + juce::String(settle_seconds, 1) +
           " s, as a finished download does";
}

juce::String changed_meanwhile(const Download& download) {
    return "Left " + juce::String(download.kind) + " " + download.file.getFullPathName() +
           " in the downloads folder, and installed nothing of it - it changed while it was installed, so it may not "
           "be finished; a later start takes it once it stays as it is";
}

juce::String changed_after_install(const InstallJournal& journal, bool is_back) {
    return "Did not delete " + journal.kind + " " + journal.download.getFullPathName() +
           " - it changed while it was installed, so it may hold more than its packs have now; " +
           (is_back ? juce::String("it is back in the downloads folder, and a later start installs it again")
                    : "it stays there as " + journal.aside.getFullPathName() +
                          ", which no instance takes, since it could not be renamed back");
}

juce::String too_large(const Download& download, juce::int64 num_bytes, const juce::String& limit) {
    return "Left " + juce::String(download.kind) + " " + download.file.getFullPathName() +
           " in the downloads folder - its files would take " + size_text(num_bytes) + ", more than the " + limit;
}

juce::String left_whole(const Download& download) {
    return "Left " + juce::String(download.kind) + " " + download.file.getFullPathName() +
           " in the downloads folder, and installed nothing of it";
}

juce::String not_renamed_aside(const juce::File& aside) {
    return "it could not be renamed to " + aside.getFullPathName() + ", and so a later instance would take it again";
}

juce::String folder_read_only(const char* what, const juce::File& folder) {
    return "the " + juce::String(what) + " folder " + folder.getFullPathName() +
           " is read-only, so the download could not be renamed aside as it is installed";
}

juce::String settings_not_written(const juce::File& settings) {
    return "the settings file " + settings.getFullPathName() +
           " could not be written, so its new packs would not stay registered";
}

juce::String ordinary_archives_passed_over(const juce::StringArray& names) {
    constexpr int NUM_NAMED = 3;
    auto named = names;
    named.removeRange(NUM_NAMED, names.size());
    return "searching for zipped packs - ignored " + juce::String(names.size()) + " zip " +
           (names.size() == 1 ? "archive" : "archives") + " without \"" + juce::String(PACK_ARCHIVE_MARK) +
           "\" in the name: " + named.joinIntoString(", ") +
           (names.size() > NUM_NAMED ? " and " + juce::String(names.size() - NUM_NAMED) + " more" : juce::String());
}

juce::String pack_busy(const juce::File& pack) {
    return "a patch was being saved into the pack " + pack.getFullPathName() + " for longer than an update waits";
}

juce::String rivals(const juce::String& name, const juce::Array<juce::File>& folders) {
    juce::StringArray paths;
    for (const auto& folder : folders)
        paths.add(folder.getFullPathName());
    return "the registered folders " + paths.joinIntoString(", ") + " all have the label " + name +
           ", and which of them it should update cannot be told";
}

juce::String not_installed(const Download& download, const juce::String& reason, const juce::String& where) {
    return "Could not install " + download.file.getFileName() + " - " + reason + ". " + where;
}

juce::String where_left(const InstallJournal& journal, bool is_back) {
    if (is_back)
        return STAYS_IN_DOWNLOADS;
    return "It lies in Downloads as " + journal.aside.getFileName() + ", which no instance takes, since " +
           (journal.download.exists() ? "another file has its own name now" : "it could not be renamed back") + ".";
}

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

juce::String old_content_not_put_back(const juce::File& pack, const juce::File& old) {
    return "Could not put the old content of pack " + pack.getFullPathName() + " back - it lies in " +
           old.getFullPathName();
}

juce::String old_content_not_removed(const juce::File& old, const juce::File& pack) {
    return "Could not remove " + old.getFullPathName() + ", the former content of pack " + pack.getFullPathName();
}

juce::String download_put_back(const InstallJournal& journal) {
    return "Put " + journal.kind + " " + journal.download.getFullPathName() +
           " back in the downloads folder - a later instance installs it";
}

juce::String download_not_put_back(const InstallJournal& journal) {
    return "Left " + journal.kind + " " + journal.download.getFullPathName() + " as " +
           journal.aside.getFullPathName() + ", which no instance takes - it could not be renamed back";
}

juce::String download_deleted(const InstallJournal& journal) {
    return "Deleted " + journal.kind + " from downloads folder " + journal.download.getFullPathName();
}

juce::String download_not_deleted(const InstallJournal& journal) {
    return "Could not delete " + journal.kind + " from downloads folder " + journal.download.getFullPathName() +
           " - it stays there as " + journal.aside.getFullPathName() + ", which no instance takes";
}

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

juce::String journal_damaged(const juce::File& folder) {
    return "Left staging folder " + folder.getFullPathName() + " as it is - its journal is damaged";
}

juce::String damaged_download_put_back(const juce::File& download) {
    return "Put " + download.getFullPathName() + " back in the downloads folder, which an install whose journal is " +
           "damaged had set aside";
}

juce::String journal_damaged_told(const juce::File& kept, const juce::File& download, const juce::File& aside) {
    const auto path = download.getFullPathName();
    const auto where =
        download == juce::File() ? juce::String("Which download it installed is not known.")
        : download.exists()
            ? "The download is in Downloads under its own name, and the next instance installs it: " + path
        : aside.exists()
            ? "The download " + path + " lies in Downloads as " + aside.getFileName() + ", which no instance takes."
            : "The download " + path + " is no longer in Downloads.";
    return "An install that an instance that ended had begun could be neither finished nor undone, since its journal " +
           juce::String("is damaged. What it had built or set aside is kept in ") + kept.getFullPathName() + ". " +
           where;
}

juce::String not_finished(const InstallJournal& journal, const juce::String& reason) {
    return "Could not finish installing " + journal.kind + " " + journal.download.getFullPathName() +
           ", which an instance that ended had begun - " + reason;
}

juce::String finished_late(const InstallJournal& journal) {
    return "Finished installing " + journal.download.getFileName() +
           ", which an instance that ended had begun: " + journal.download.getFullPathName();
}

juce::String undone_late(const InstallJournal& journal, bool is_back) {
    const auto start =
        "Did not install " + journal.download.getFileName() + ", since the instance that installed it ended part-way. ";
    if (is_back)
        return start + "It is back in Downloads, and will be installed by the next instance: " +
               journal.download.getFullPathName();
    return start + where_left(journal, false) + " " + journal.aside.getFullPathName();
}

} // namespace zent::texts
