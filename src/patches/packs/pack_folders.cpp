/*
 * Decides which folder a pack name leads to and which entries of the downloads folder an import
 * gets to see or has to pass over. Names go through `pack_dir_for`, on which `make_pack_dir` and
 * `place_for_pack` build: an empty folder from it means a refusal that is already in the log, so
 * they hand it on without another line. Nothing is remembered between calls; the registered packs
 * and the folders are asked for anew.
 */
#include "patches/packs/pack_folders.h"

#include "patches/content_folders.h"
#include "patches/packs/import_texts.h"
#include "patches/packs/pack_plan.h"
#include "platform/file_status.h"
#include "storage/file_listing.h"
#include "storage/file_names.h"
#include "storage/locations.h"

#include <utility>
#include <vector>

namespace zent {
namespace {

// Works both ways round: a download that holds a pack is caught as well as one that lies in it.
bool overlaps(const juce::File& a, const juce::File& b) {
    return a == b || lies_below(a, b) || lies_below(b, a);
}

bool has_control_character(const juce::String& text) {
    for (const auto character : text)
        if (character < ' ' || character == 0x7f)
            return true;
    return false;
}

void log_failed_pack_dir(const juce::String& name, const Logging& log) {
    log.error(texts::pack_folder_not_made(name, packs_dir()));
}

} // namespace

// "C:" and "C:kit" count, "C" and "1:" do not. The length is tested first, so both characters
// exist when they are read.
bool starts_with_drive(const juce::String& path) {
    return path.length() >= 2 && juce::CharacterFunctions::isLetter(path[0]) && path[1] == ':';
}

juce::File pack_dir_for(const juce::String& name, const Logging& log) {
    // These tests do not depend on the platform, so a name such as "a\b" is refused even where a
    // backslash is an ordinary character.
    const bool is_plain = !name.containsChar('\\') && !starts_with_drive(name) && !has_control_character(name);
    const auto folder = is_plain ? child_file(packs_dir(), name) : juce::File();
    if (folder == juce::File())
        log_failed_pack_dir(name, log);
    return folder;
}

juce::File make_pack_dir(const juce::String& name, const Logging& log) {
    if (const auto packs = packs_dir(); !packs.isDirectory()) {
        if (packs.createDirectory().failed()) {
            log.error(texts::packs_folder_not_made(packs));
            return {};
        }
        log.write(texts::packs_folder_made(packs));
    }

    const auto folder = pack_dir_for(name, log);
    if (folder == juce::File() || folder.isDirectory())
        return folder;

    if (folder.createDirectory().failed()) {
        log_failed_pack_dir(name, log);
        return {};
    }
    log.write(texts::pack_folder_made(name, folder));
    return folder;
}

PackPlace place_for_pack(const ContentFolders& folders, const juce::String& name, const Logging& log) {
    const auto own = pack_dir_for(name, log);
    if (own == juce::File())
        return {};
    // Kept apart because a labelled folder in the packs folder goes before one elsewhere. The
    // pack's own folder beats both, so finding it ends the search whatever has been gathered.
    juce::Array<juce::File> in_packs;
    juce::Array<juce::File> elsewhere;
    for (const auto& folder : folders.get_pack_dirs()) {
        const bool is_labelled = PatchFolder(folder).label == name;
        // A name that is no label, as one in lower case, takes its folder as a new pack, which is registered again.
        if (folder == own)
            return {own, is_labelled, {}};
        if (is_labelled)
            (lies_below(folder, packs_dir()) ? in_packs : elsewhere).add(folder);
    }
    // A folder that exists but is not registered still goes before a registered one that merely
    // has the label.
    if (own.isDirectory())
        return {own, false, {}};
    // One match in the packs folder and two elsewhere give the one in the packs folder. Two in the
    // packs folder end the search as rivals, without a look at those elsewhere.
    for (const auto* labelled : {&in_packs, &elsewhere}) {
        if (labelled->size() == 1)
            return {labelled->getFirst(), true, {}};
        if (labelled->size() > 1)
            return {{}, false, *labelled};
    }
    return {own, false, {}};
}

std::optional<juce::Array<juce::File>> list_downloads(juce::File::TypesOfFileToFind type) {
    const auto downloads = downloads_dir();
    if (!downloads.isDirectory())
        return std::nullopt;

    // JUCE counts a socket as a folder, so the kind is asked of the system.
    auto entries = downloads.findChildFiles(juce::File::findFilesAndDirectories, false);
    // Asked for files only, this drops the folders; asked for folders only, it drops everything
    // else; asked for both, it drops nothing.
    entries.removeIf([&](const juce::File& entry) {
        const bool is_folder = file_kind(entry) == FileKind::FOLDER;
        return (type & juce::File::findDirectories) == 0 ? is_folder
               : (type & juce::File::findFiles) == 0     ? !is_folder
                                                         : false;
    });
    sort_by_path(entries);
    return entries;
}

bool is_in_downloads(const juce::File& file) {
    return lies_below(file, downloads_dir());
}

void log_set_aside(const juce::File& download, const Logging& log) {
    log.write(texts::set_aside_passed_over(download));
}

bool is_own_content(const juce::File& download, const ContentFolders& folders, const Logging& log) {
    // The first overlap gives the log its words, so the wide folders come before the packs that
    // may lie in them.
    std::vector<std::pair<juce::File, juce::String>> own{{user_data_dir(), "the data folder"},
                                                         {packs_dir(), "the packs folder"}};
    for (const auto& pack : folders.get_pack_dirs())
        own.emplace_back(pack, "the registered pack");
    own.emplace_back(factory_data_dir(), "the factory content");

    // Both sides have their links followed, since two different paths can lead to the same folder
    // and would otherwise not be seen to overlap.
    const auto real = without_links(download);
    for (const auto& [folder, what] : own)
        if (overlaps(real, without_links(folder))) {
            log.write(texts::own_content_passed_over(download, what, folder));
            return true;
        }
    return false;
}

} // namespace zent
