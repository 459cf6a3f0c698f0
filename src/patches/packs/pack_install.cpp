#include "patches/packs/pack_install.h"

#include "patches/content_folders.h"
#include "platform/file_status.h"
#include "platform/path_limits.h"
#include "storage/locations.h"
#include "storage/whole_file.h"

#include <filesystem>
#include <optional>
#include <set>

namespace zent {

/// What the next start needs to know to finish or undo an install.
struct InstallJournal {
    enum class State { BUILDING, COMMITTED, UNDOING };

    /// One pack. Its place, where it is built, and where its old content goes while the new one takes its place.
    struct Pack {
        juce::File target;
        juce::File build;
        juce::File old;
        bool existed = false;
        bool registers = false;
        juce::String installed_line;
    };

    juce::File file;
    State state = State::BUILDING;
    juce::String kind;
    juce::File download;
    juce::File aside; ///< Empty until the download is about to be renamed.
    std::vector<Pack> packs;

    [[nodiscard]] bool write() const;
    static std::optional<InstallJournal> read(const juce::File& file);
};

namespace {

namespace fs = std::filesystem;

constexpr const char* JOURNAL_NAME = "journal";

fs::path to_path(const juce::File& file) {
    const auto utf8 = file.getFullPathName().toStdString();
    return std::u8string(utf8.begin(), utf8.end());
}

juce::File to_file(const fs::path& path) {
    const auto utf8 = path.u8string();
    return juce::File(
        juce::String::fromUTF8(reinterpret_cast<const char*>(utf8.c_str()), static_cast<int>(utf8.size())));
}

juce::String path_key(const juce::File& file) {
    const auto path = file.getFullPathName();
    return juce::File::areFileNamesCaseSensitive() ? path : path.toLowerCase();
}

void step(const PackLimits& limits) {
    if (limits.on_step)
        limits.on_step();
}

/// One step: the target must not exist.
bool rename_entry(const juce::File& from, const juce::File& to) {
    std::error_code error;
    fs::rename(to_path(from), to_path(to), error);
    return !error;
}

/// Whether the entry may be changed. A file or folder that its owner may not write counts as the user's wish to
/// keep it, also for a program that could.
bool is_writable(const juce::File& file) {
    std::error_code error;
    const auto permissions = fs::symlink_status(to_path(file), error).permissions();
    return !error && file.hasWriteAccess() && (permissions & fs::perms::owner_write) != fs::perms::none;
}

juce::String too_long(const juce::File& place, const char* where) {
    return "the path " + place.getFullPathName() + where + " would be longer than the " +
           juce::String(max_path_size()) + " bytes that this system allows a path";
}

/// Why the items cannot all be placed in the pack as it is, built first in `build`; nothing when they can. A refusal
/// for the download's names alone holds for as long as the download stays the same.
std::optional<Unplaceable> why_unplaceable(const std::vector<PackItem>& items, const juce::File& pack_folder,
                                           const juce::File& build) {
    const auto in_the_way = [](const juce::File& place) {
        return "a file or folder of the pack is in the way: " + place.getFullPathName();
    };
    if (pack_folder.isSymbolicLink())
        return Unplaceable{"the pack's folder is a link"};
    if (pack_folder.exists() && !pack_folder.isDirectory())
        return Unplaceable{in_the_way(pack_folder)};
    // The pack is built below a longer path than its own when its name is short.
    const auto built_size = [&](const juce::File& place) {
        return path_size(build.getFullPathName()) + path_size(place.getFullPathName()) -
               path_size(pack_folder.getFullPathName());
    };
    const auto where_built = ", where the pack is built before it goes in,";

    std::set<juce::String> files;
    std::set<juce::String> folders;
    for (const auto& item : items) {
        auto place = place_in_pack(pack_folder, item.steps);
        if (place == juce::File())
            return Unplaceable{"the entry " + item.steps.joinIntoString("/") + " has no place in the pack", true};
        for (const auto& name : item.steps)
            if (path_size(name) > max_name_size())
                return Unplaceable{"the name " + name + " is longer than the " + juce::String(max_name_size()) +
                                       " bytes that this system allows a name",
                                   true};
        if (path_size(place.getFullPathName()) > max_path_size())
            return Unplaceable{too_long(place, "")};
        if (built_size(place) > max_path_size())
            return Unplaceable{too_long(place_in_pack(build, item.steps), where_built)};

        const bool is_file = item.staged != juce::File();
        if (is_file ? place.isDirectory() : place.existsAsFile())
            return Unplaceable{in_the_way(place)};
        if (is_file && place.existsAsFile() && !is_writable(place))
            return Unplaceable{"the pack's file " + place.getFullPathName() + " is read-only"};
        (is_file ? files : folders).insert(path_key(place));

        for (place = place.getParentDirectory(); place.isAChildOf(pack_folder); place = place.getParentDirectory()) {
            if (place.existsAsFile())
                return Unplaceable{in_the_way(place)};
            folders.insert(path_key(place));
        }
    }
    for (const auto& file : files)
        if (folders.contains(file))
            return Unplaceable{"a file and a folder of the download have the same place: " + file, true};

    if (!pack_folder.isDirectory())
        return std::nullopt;
    // The old content is deleted once the new one is in, and the user's read-only folders stay as they are.
    if (!is_writable(pack_folder))
        return Unplaceable{"the pack's folder " + pack_folder.getFullPathName() + " is read-only"};
    std::error_code error;
    for (fs::recursive_directory_iterator entries(to_path(pack_folder), error), end; !error && entries != end;
         entries.increment(error)) {
        const auto status = entries->symlink_status(error);
        const auto entry = to_file(entries->path());
        if (fs::is_directory(status) && !is_writable(entry))
            return Unplaceable{"the pack's folder " + entry.getFullPathName() + " is read-only"};
        if (!fs::is_directory(status) && !fs::is_regular_file(status) && !fs::is_symlink(status))
            return Unplaceable{"the pack holds " + entry.getFullPathName() + ", which is neither a file nor a folder"};
        if (built_size(entry) > max_path_size())
            return Unplaceable{"the pack's file " + entry.getFullPathName() + " would have a path" + where_built +
                               " longer than the " + juce::String(max_path_size()) +
                               " bytes that this system allows a path"};
    }
    if (error)
        return Unplaceable{"the pack's folder " + pack_folder.getFullPathName() + " could not be read"};
    return std::nullopt;
}

/// Gives `to`, a new folder, the content of `from`: its files as further names of the same files where the disk allows
/// that, its links as links.
std::optional<juce::String> copy_tree(const juce::File& from, const juce::File& to, const PackLimits& limits) {
    std::error_code error;
    for (fs::directory_iterator entries(to_path(from), error), end; !error && entries != end;
         entries.increment(error)) {
        const auto source = entries->path();
        const auto copy = to_path(to) / source.filename();
        const auto status = entries->symlink_status(error);
        if (fs::is_symlink(status)) {
            fs::copy_symlink(source, copy, error);
        } else if (fs::is_directory(status)) {
            if (fs::create_directory(copy, source, error); !error)
                if (auto reason = copy_tree(to_file(source), to_file(copy), limits))
                    return reason;
        } else if (fs::is_regular_file(status)) {
            fs::create_hard_link(source, copy, error);
            if (error) {
                error.clear();
                fs::copy_file(source, copy, error);
            }
        } else {
            return "the pack holds " + to_file(source).getFullPathName() + ", which is neither a file nor a folder";
        }
        if (error)
            return "its file " + to_file(source).getFullPathName() + " could not be copied to " +
                   to_file(copy).getFullPathName();
        step(limits);
    }
    if (error)
        return "the pack's folder " + from.getFullPathName() + " could not be read";
    return std::nullopt;
}

/// Over a file of the same name. Onto another disk the file is copied beside its place first, so that the place gets
/// it whole or not at all.
bool move_file(const juce::File& from, const juce::File& to) {
    std::error_code error;
    fs::rename(to_path(from), to_path(to), error);
    if (!error)
        return true;

    const auto part = to_path(to.getSiblingFile("." + to.getFileName() + ".part"));
    error.clear();
    const bool is_copied = fs::copy_file(to_path(from), part, fs::copy_options::overwrite_existing, error) &&
                           fs::file_size(part, error) == fs::file_size(to_path(from), error) && !error;
    if (is_copied)
        fs::rename(part, to_path(to), error);
    if (!is_copied || error) {
        fs::remove(part, error);
        return false;
    }
    return true;
}

/// Puts one pack in, as far as that is not done yet.
bool swap_in(const InstallJournal::Pack& pack, const Logging& log, const PackLimits& limits) {
    if (!pack.build.isDirectory())
        return pack.target.isDirectory();
    if (pack.target.exists()) {
        if (!pack.existed || pack.old.exists() || !rename_entry(pack.target, pack.old))
            return false;
        step(limits);
    }
    if (const auto parent = pack.target.getParentDirectory(); !parent.isDirectory()) {
        if (parent.createDirectory().failed())
            return false;
        log.write("Created packs dir " + parent.getFullPathName());
    }
    if (!rename_entry(pack.build, pack.target))
        return false;
    step(limits);
    return true;
}

/// Undoes what was done for one pack. Before the journal was committed only the build can be there.
void roll_back(const InstallJournal::Pack& pack, bool may_be_swapped, const Logging& log) {
    const auto remove = [&](const juce::File& folder) {
        if (folder.exists() && !delete_folder(folder))
            log.error("Could not remove " + folder.getFullPathName() + ", which was built for pack " +
                      pack.target.getFullPathName());
    };
    if (may_be_swapped) {
        if (pack.existed && pack.old.exists() && !(pack.target.exists() && pack.build.exists())) {
            remove(pack.target);
            if (!rename_entry(pack.old, pack.target))
                log.error("Could not put the old content of pack " + pack.target.getFullPathName() +
                          " back - it lies in " + pack.old.getFullPathName());
        } else if (!pack.existed && !pack.build.exists()) {
            remove(pack.target);
        }
    }
    remove(pack.build);
}

/// Takes what a journal names back to how it was before, the download under its own name included. False when the
/// download keeps the name that no instance takes, since it could not be renamed back.
bool undo(InstallJournal& journal, const Logging& log, const PackLimits& limits) {
    if (journal.state == InstallJournal::State::COMMITTED) {
        journal.state = InstallJournal::State::UNDOING;
        if (!journal.write())
            log.error("Could not write the journal " + journal.file.getFullPathName());
        step(limits);
    }
    const bool may_be_swapped = journal.state == InstallJournal::State::UNDOING;
    for (auto pack = journal.packs.rbegin(); pack != journal.packs.rend(); ++pack) {
        roll_back(*pack, may_be_swapped, log);
        step(limits);
    }

    const auto path = journal.download.getFullPathName();
    bool is_back = true;
    if (journal.aside != juce::File() && journal.aside.exists()) {
        is_back = !journal.download.exists() && rename_entry(journal.aside, journal.download);
        if (is_back)
            log.write("Put " + journal.kind + " " + path +
                      " back in the downloads folder - a later instance installs it");
        else
            log.error("Left " + journal.kind + " " + path + " as " + journal.aside.getFullPathName() +
                      ", which no instance takes - it could not be renamed back");
        step(limits);
    }
    journal.file.deleteFile();
    return is_back;
}

/// What the user is told of a download whose install was undone.
juce::String where_left(const InstallJournal& journal, bool is_back) {
    if (is_back)
        return "It stays in Downloads.";
    return "It lies in Downloads as " + journal.aside.getFileName() + ", which no instance takes, since " +
           (journal.download.exists() ? "another file has its own name now" : "it could not be renamed back") + ".";
}

/// Once every pack is in: registers the new ones, deletes the old content and then the download.
void finish(const InstallJournal& journal, ContentFolders& folders, const Logging& log, const PackLimits& limits,
            const DeleteDownload& delete_download) {
    for (const auto& pack : journal.packs)
        log.write(pack.installed_line);
    for (const auto& pack : journal.packs)
        if (pack.registers) {
            folders.register_pack(pack.target);
            step(limits);
        }
    folders.update_lane_src_dirs(); // An update may have brought a pack's first lane sources.

    for (const auto& pack : journal.packs)
        if (pack.old.exists()) {
            if (!delete_folder(pack.old))
                log.error("Could not remove " + pack.old.getFullPathName() + ", the former content of pack " +
                          pack.target.getFullPathName());
            step(limits);
        }

    const auto path = journal.download.getFullPathName();
    if (journal.aside.exists()) {
        if (delete_download(journal.aside))
            log.write("Deleted " + journal.kind + " from downloads folder " + path);
        else
            log.write("Could not delete " + journal.kind + " from downloads folder " + path + " - it stays there as " +
                      journal.aside.getFullPathName() + ", which no instance takes");
        step(limits);
    }
    journal.file.deleteFile();
}

/// Where the install builds the pack that comes `index`th, and where the pack's old content goes.
InstallJournal::Pack locate(const PackPlan& plan, std::size_t index, const PackStaging& staging) {
    // Where it is a rename away from its place. The staging folder lies beside the packs folder, unless the packs
    // folder is a link to another disk.
    const auto& target = plan.folder;
    const auto number = juce::String(static_cast<int>(index));
    const bool is_in_packs =
        target.getParentDirectory() == packs_dir() && on_same_disk(staging.get_folder(), packs_dir());
    const auto beside = [&](const char* what) {
        return target.getSiblingFile("." + target.getFileName() + "." + what + "-" + staging.get_id());
    };
    return {target,
            is_in_packs ? staging.get_folder().getChildFile("pack-" + number) : beside("incoming"),
            is_in_packs ? staging.get_folder().getChildFile("old-" + number) : beside("replaced"),
            target.isDirectory(),
            !plan.is_registered,
            plan.installed_line};
}

bool delete_any_download(const juce::File& file) {
    return file.isDirectory() ? delete_folder(file) : file.deleteFile();
}

juce::var file_var(const juce::File& file) {
    return file == juce::File() ? juce::String() : file.getFullPathName();
}

juce::File var_file(const juce::var& value) {
    const auto path = value.toString();
    return juce::File::isAbsolutePath(path) ? juce::File(path) : juce::File();
}

} // namespace

bool InstallJournal::write() const {
    juce::Array<juce::var> pack_list;
    for (const auto& pack : packs) {
        auto* object = new juce::DynamicObject();
        object->setProperty("target", file_var(pack.target));
        object->setProperty("build", file_var(pack.build));
        object->setProperty("old", file_var(pack.old));
        object->setProperty("existed", pack.existed);
        object->setProperty("registers", pack.registers);
        object->setProperty("installed_line", pack.installed_line);
        pack_list.add(juce::var(object));
    }
    auto* object = new juce::DynamicObject();
    object->setProperty("state", static_cast<int>(state));
    object->setProperty("kind", kind);
    object->setProperty("download", file_var(download));
    object->setProperty("aside", file_var(aside));
    object->setProperty("packs", pack_list);
    return write_text_file(file, juce::JSON::toString(juce::var(object))).wasOk();
}

std::optional<InstallJournal> InstallJournal::read(const juce::File& file) {
    juce::var root;
    if (juce::JSON::parse(file.loadFileAsString(), root).failed() || !root.isObject())
        return std::nullopt;
    const int state = root["state"];
    if (state < 0 || state > static_cast<int>(State::UNDOING) || !root["packs"].isArray())
        return std::nullopt;

    InstallJournal journal{
        file, static_cast<State>(state), root["kind"].toString(), var_file(root["download"]), var_file(root["aside"]),
        {}};
    for (const auto& pack : *root["packs"].getArray()) {
        journal.packs.push_back({var_file(pack["target"]), var_file(pack["build"]), var_file(pack["old"]),
                                 static_cast<bool>(pack["existed"]), static_cast<bool>(pack["registers"]),
                                 pack["installed_line"].toString()});
        if (journal.packs.back().target == juce::File() || journal.packs.back().build == juce::File())
            return std::nullopt;
    }
    if (journal.download == juce::File())
        return std::nullopt;
    return journal;
}

PackInstall::PackInstall(ContentFolders& folders, PackStaging& staging, const Download& download,
                         const PackLimits& limits, const Logging& log)
    : folders(folders), staging(staging), download(download), limits(limits), log(log),
      journal(std::make_unique<InstallJournal>()) {
    journal->file = staging.get_folder().getChildFile(JOURNAL_NAME);
    journal->kind = download.kind;
    journal->download = download.file;
}

PackInstall::~PackInstall() {
    if (!is_done)
        undo(*journal, log, limits);
}

bool PackInstall::fail(const juce::String& failed_line, const juce::String& reason) const {
    log.error(failed_line + " - " + reason);
    if (limits.tell_user)
        limits.tell_user("Could not install " + download.file.getFileName() + " - " + reason +
                         ". It stays in Downloads.");
    return false;
}

bool PackInstall::can_set_aside() {
    const auto aside = download.file.getSiblingFile(download.file.getFileName() + INSTALLED_SUFFIX);
    if (path_size(aside.getFileName()) <= max_name_size())
        return true;
    is_refused_for_good = true;
    return fail("Left " + juce::String(download.kind) + " " + download.file.getFullPathName() +
                    " in the downloads folder, and installed nothing of it",
                "it could not be renamed to " + aside.getFullPathName() + ", a name longer than the " +
                    juce::String(max_name_size()) + " bytes that this system allows a name");
}

bool PackInstall::can_build(const std::vector<PackPlan>& plans) {
    for (std::size_t index = 0; index < plans.size(); ++index) {
        const auto& plan = plans[index];
        if (const auto refusal =
                why_unplaceable(plan.items, plan.folder, locate(plan, journal->packs.size() + index, staging).build)) {
            is_refused_for_good = refusal->is_for_good;
            return fail(plan.failed_line, refusal->reason);
        }
    }
    return true;
}

bool PackInstall::build(const PackPlan& plan) {
    const auto pack = locate(plan, journal->packs.size(), staging);
    if (const auto refusal = why_unplaceable(plan.items, plan.folder, pack.build))
        return fail(plan.failed_line, refusal->reason);
    const auto& target = plan.folder;
    for (const auto& folder : {pack.build, pack.old})
        if (folder.exists() || path_size(folder.getFullPathName()) > max_path_size())
            return fail(plan.failed_line, "the folder " + folder.getFullPathName() + " cannot be made");

    journal->packs.push_back(pack);
    if (!journal->write())
        return fail(plan.failed_line, "the journal " + journal->file.getFullPathName() + " could not be written");
    step(limits);
    if (pack.build.createDirectory().failed())
        return fail(plan.failed_line, "the folder " + pack.build.getFullPathName() + " could not be made");
    step(limits);
    if (pack.existed)
        if (const auto reason = copy_tree(target, pack.build, limits))
            return fail(plan.failed_line, *reason);

    for (const auto& item : plan.items) {
        const auto place = place_in_pack(pack.build, item.steps);
        const bool is_placed = item.staged == juce::File() ? place.createDirectory().wasOk()
                                                           : place.getParentDirectory().createDirectory().wasOk() &&
                                                                 move_file(item.staged, place);
        if (!is_placed)
            return fail(plan.failed_line, "the file " + place.getFullPathName() + " could not be written");
        step(limits);
    }
    return true;
}

Taken PackInstall::take(const DeleteDownload& delete_download) {
    const auto kind = juce::String(download.kind);
    const auto path = download.file.getFullPathName();
    journal->aside =
        download.file.getSiblingFile(download.file.getFileName() + INSTALLED_SUFFIX).getNonexistentSibling(false);
    if (!journal->write()) {
        log.error("Left " + kind + " " + path + " in the downloads folder, and installed nothing of it - the journal " +
                  journal->file.getFullPathName() + " could not be written");
        return Taken::NOT_RENAMED;
    }
    step(limits);
    if (!rename_entry(download.file, journal->aside)) {
        log.error("Left " + kind + " " + path +
                  " in the downloads folder, and installed nothing of it - it could not " + "be renamed to " +
                  journal->aside.getFullPathName() + ", and so a later instance would take it again");
        if (limits.tell_user)
            limits.tell_user("Could not install " + download.file.getFileName() + " - it could not be renamed to " +
                             journal->aside.getFileName() + ". It stays in Downloads.");
        journal->aside = juce::File();
        return Taken::NOT_RENAMED;
    }
    step(limits);

    const auto give_up = [&](const juce::String& reason) {
        log.error("Could not install " + kind + " " + path + " - " + reason + "; all of it was undone");
        const bool is_back = undo(*journal, log, limits);
        if (limits.tell_user)
            limits.tell_user("Could not install " + download.file.getFileName() + " - " + reason + ". " +
                             where_left(*journal, is_back));
        is_done = true;
        return Taken::NOT_INSTALLED;
    };
    journal->state = InstallJournal::State::COMMITTED;
    if (!journal->write())
        return give_up("the journal " + journal->file.getFullPathName() + " could not be written");
    step(limits);
    for (const auto& pack : journal->packs)
        if (!swap_in(pack, log, limits))
            return give_up("its pack could not be renamed into " + pack.target.getFullPathName());

    finish(*journal, folders, log, limits, delete_download);
    is_done = true;
    return Taken::INSTALLED;
}

void recover_pack_installs(ContentFolders& folders, const Logging& log, const PackLimits& limits) {
    const auto data = user_data_dir();
    if (!data.isDirectory())
        return;

    for (const auto& folder :
         data.findChildFiles(juce::File::findDirectories, false, STAGING_PREFIX + juce::String("*"))) {
        if (folder.isSymbolicLink())
            continue;
        auto lock = std::make_unique<FileLock>(folder.getChildFile(STAGING_LOCK_NAME));
        if (!lock->is_held()) {
            log.write("Left staging folder " + folder.getFullPathName() + " alone - a running instance uses it");
            continue;
        }

        if (const auto file = folder.getChildFile(JOURNAL_NAME); file.existsAsFile()) {
            auto journal = InstallJournal::read(file);
            if (!journal) {
                log.error("Left staging folder " + folder.getFullPathName() + " as it is - its journal is damaged");
                continue;
            }
            const auto name = journal->download.getFileName();
            const auto path = journal->download.getFullPathName();
            const auto tell = [&](const juce::String& text) {
                log.write(text);
                if (limits.tell_user)
                    limits.tell_user(text);
            };
            bool is_finished = false;
            if (journal->state == InstallJournal::State::COMMITTED) {
                const auto unfinished = "Could not finish installing " + journal->kind + " " + path +
                                        ", which an instance that ended had begun - ";
                // A pack registered now would be lost to the list, so the download waits for a start that keeps it.
                if (!folders.keeps_registrations()) {
                    log.error(unfinished + "the settings file cannot be written");
                } else if (std::ranges::all_of(journal->packs,
                                               [&](const auto& pack) { return swap_in(pack, log, limits); })) {
                    finish(*journal, folders, log, limits, delete_any_download);
                    tell("Finished installing " + name + ", which an instance that ended had begun: " + path);
                    is_finished = true;
                } else {
                    log.error(unfinished + "its packs could not be renamed into place");
                }
            }
            if (!is_finished) {
                if (undo(*journal, log, limits))
                    tell("Did not install " + name + ", since the instance that installed it ended part-way. It is " +
                         "back in Downloads, and will be installed by the next instance: " + path);
                else
                    tell("Did not install " + name + ", since the instance that installed it ended part-way. " +
                         where_left(*journal, false) + " " + journal->aside.getFullPathName());
            }
        }

        if (remove_locked_folder(folder, lock))
            log.write("Removed staging folder " + folder.getFullPathName() + ", which an instance that ended left");
        else
            log.error("Could not remove staging folder " + folder.getFullPathName());
    }
}

} // namespace zent
