/*
 * Installs pack folders found in the downloads folder, either over a registered pack of the same
 * name or as a new pack. Each download that qualifies is first checked for links, then copied file
 * by file into a staging folder, and goes from there into the pack only when every copy is whole.
 * The download is deleted only after that, so a failure on the way leaves it where it was. A new
 * pack is registered last, once its content is in place.
 */
#include "patches/packs/pack_import.h"

#include "patches/content_folders.h"
#include "patches/packs/pack_folders.h"
#include "patches/packs/pack_staging.h"
#include "storage/locations.h"

#include <algorithm>

namespace zent {
namespace {

juce::Array<juce::File> list_content(const juce::File& folder) {
    return folder.findChildFiles(juce::File::findFilesAndDirectories, false);
}

// The folder itself wins over its sub-folder. One level of wrapping is looked through, as in
// "Pack/Pack" from an unpacked archive, and only when there is exactly one sub-folder; loose files
// beside it do not count.
juce::Array<juce::File> find_candidates(const juce::Array<juce::File>& downloaded) {
    juce::Array<juce::File> candidates;
    for (const auto& folder : downloaded) {
        if (pack_lane_sources_dir(folder).isDirectory())
            candidates.add(folder);
        else if (const auto inner = folder.findChildFiles(juce::File::findDirectories, false);
                 inner.size() == 1 && pack_lane_sources_dir(inner[0]).isDirectory())
            candidates.add(inner[0]);
    }
    return candidates;
}

bool is_or_holds_link(const juce::File& file) {
    // The link test comes first, so the walk never enters a linked folder, which could hold itself
    // and recurse without end.
    return file.isSymbolicLink() || (file.isDirectory() && std::ranges::any_of(list_content(file), is_or_holds_link));
}

/// Through a link, copying and deleting would reach what was never downloaded.
bool involves_link(const juce::File& candidate) {
    // The candidate may be the inner folder of a download, and then the outer folder may be the
    // link.
    const auto parent = candidate.getParentDirectory();
    return (is_in_downloads(parent) && parent.isSymbolicLink()) || is_or_holds_link(candidate);
}

// Adds each folder to `items` before its content, with an empty `staged`, so that going through
// them in order meets a parent before its children.
bool stage_folder(const juce::File& folder, const juce::StringArray& steps, PackStaging& staging,
                  std::vector<PackItem>& items) {
    // An unreadable folder would list as empty, and the pack would go in with a part missing.
    if (!folder.hasReadAccess())
        return false;

    for (const auto& file : list_content(folder)) {
        PackItem item{steps, file.isDirectory() ? juce::File() : staging.next_file()};
        item.steps.add(file.getFileName());
        items.push_back(item);

        // The sizes are compared as well, so that a copy cut short counts as a failure.
        const bool staged = file.isDirectory()
                                ? stage_folder(file, item.steps, staging, items)
                                : file.copyFileTo(item.staged) && item.staged.getSize() == file.getSize();
        if (!staged)
            return false;
    }
    return true;
}

bool copy_pack(const juce::File& source, const juce::File& pack_folder) {
    PackStaging staging;
    std::vector<PackItem> items;
    // The pack's folder is not touched unless the staging went through.
    return stage_folder(source, {}, staging, items) && install_items(items, pack_folder);
}

void delete_download(const juce::File& source, const Logging& log) {
    log.write((source.deleteRecursively() ? "Deleted pack from downloads folder "
                                          : "Could not delete pack from downloads folder ") +
              source.getFullPathName());
}

void update_pack(const PatchFolder& pack, const juce::File& source, const Logging& log) {
    if (is_in_downloads(pack.folder))
        return log.write("pack " + pack.label + " is registered in the download folder, ignored for update.");
    if (!copy_pack(source, pack.folder))
        return log.error("Could not copy pack " + pack.label + " to " + pack.folder);

    log.write("Updated pack " + pack.label + " at " + pack.folder);
    delete_download(source, log);
}

} // namespace

void import_pack_folders(ContentFolders& folders, const Logging& log) {
    const auto downloaded = list_downloads(juce::File::findDirectories, log);
    if (!downloaded)
        return;

    const auto candidates = find_candidates(*downloaded);
    if (candidates.isEmpty())
        log.write("No new packs found in downloads folder " + downloads_dir().getFullPathName());

    for (const auto& source : candidates) {
        const auto name = source.getFileNameWithoutExtension();
        if (pack_dir_for(name, log) == juce::File())
            continue;

        if (involves_link(source)) {
            log.error("Refused pack " + source.getFullPathName() + " - it is or holds a link");
        } else if (const auto pack = find_registered_pack(folders, name)) {
            update_pack(*pack, source, log);
            folders.update_lane_src_dirs(); // The update may have brought the pack's first lane sources.
        } else if (const auto folder = make_pack_dir(name, log); folder != juce::File()) {
            // This ends the whole import, and the later candidates stay in the downloads folder; a
            // failed update only ends its own.
            if (!copy_pack(source, folder))
                return log.error("Could not copy pack content from " + source.getFullPathName() + " to " +
                                 folder.getFullPathName());

            log.write("Successfully copied pack content to " + folder.getFullPathName());
            delete_download(source, log);
            folders.register_pack(folder);
        }
    }
}

} // namespace zent
