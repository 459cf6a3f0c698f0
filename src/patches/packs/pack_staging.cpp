#include "patches/packs/pack_staging.h"

#include "storage/file_names.h"
#include "storage/locations.h"

#include <algorithm>
#include <set>

namespace zent {
namespace {

bool install_item(const PackItem& item, const juce::File& pack_folder) {
    const auto target = place_in_pack(pack_folder, item.steps);
    if (target == juce::File())
        return false;
    if (item.staged == juce::File())
        return target.createDirectory().wasOk();

    // Onto another drive JUCE copies, and does not check its last write.
    const auto size = item.staged.getSize();
    return !target.isDirectory() && target.getParentDirectory().createDirectory().wasOk() &&
           item.staged.replaceFileIn(target) && target.getSize() == size;
}

juce::String size_text(juce::int64 bytes) {
    return juce::File::descriptionOfSizeInBytes(bytes) + " (" + juce::String(bytes) + " bytes)";
}

juce::String path_key(const juce::File& file) {
    const auto path = file.getFullPathName();
    return juce::File::areFileNamesCaseSensitive() ? path : path.toLowerCase();
}

} // namespace

// Beside the packs folder, so that moving a file in is a rename.
PackStaging::PackStaging() : folder(user_data_dir().getChildFile("incoming-" + juce::Uuid().toString())) {
    folder.createDirectory();
}

PackStaging::~PackStaging() {
    folder.deleteRecursively();
}

juce::File PackStaging::next_file() {
    return folder.getChildFile(juce::String(num_files++));
}

juce::int64 free_bytes_on_disk(const juce::File& folder) {
    auto existing = folder;
    while (!existing.isDirectory() && existing != existing.getParentDirectory())
        existing = existing.getParentDirectory();
    return existing.getBytesFreeOnVolume();
}

bool fits(const Download& download, juce::int64 num_bytes, const juce::Array<juce::File>& pack_folders,
          const PackLimits& limits, const Logging& log) {
    const auto refuse = [&](const juce::String& reason) {
        log.error("Left " + juce::String(download.kind) + " " + download.file.getFullPathName() +
                  " in the downloads folder - its files would take " + size_text(num_bytes) + ", more than the " +
                  reason);
        return false;
    };
    if (num_bytes > limits.max_bytes)
        return refuse(size_text(limits.max_bytes) + " that a pack may hold");

    auto free_bytes = limits.free_bytes(packs_dir());
    for (const auto& folder : pack_folders)
        free_bytes = std::min(free_bytes, limits.free_bytes(folder));
    if (num_bytes > free_bytes - limits.kept_free_bytes)
        return refuse(size_text(free_bytes) + " free on the disk of the packs folder, less the " +
                      size_text(limits.kept_free_bytes) + " kept free there");
    return true;
}

bool delete_folder(const juce::File& folder) {
    return folder.deleteRecursively(false);
}

Taken take_once(const Download& download, const std::function<bool()>& install, const DeleteDownload& delete_download,
                const Logging& log) {
    const auto kind = juce::String(download.kind);
    const auto path = download.file.getFullPathName();
    const auto aside =
        download.file.getSiblingFile(download.file.getFileName() + INSTALLED_SUFFIX).getNonexistentSibling(false);
    if (!download.file.moveFileTo(aside)) {
        log.error("Left " + kind + " " + path +
                  " in the downloads folder, and installed nothing of it - it could not " + "be renamed to " +
                  aside.getFullPathName() + ", and so a later instance would take it again");
        return Taken::NOT_RENAMED;
    }
    if (!install()) {
        log.error("Left " + kind + " " + path + " as " + aside.getFullPathName() +
                  ", which no instance takes, since part of it may be installed");
        return Taken::PARTLY_INSTALLED;
    }
    if (delete_download(aside))
        log.write("Deleted " + kind + " from downloads folder " + path);
    else
        log.write("Could not delete " + kind + " from downloads folder " + path + " - it stays there as " +
                  aside.getFullPathName() + ", which no instance takes");
    return Taken::INSTALLED;
}

juce::File place_in_pack(const juce::File& pack_folder, const juce::StringArray& steps) {
    auto place = pack_folder;
    for (const auto& step : steps) {
        place = child_file(place, step);
        if (place == juce::File() || place.isSymbolicLink())
            return {};
    }
    return place;
}

bool can_install(const std::vector<PackItem>& items, const juce::File& pack_folder) {
    std::set<juce::String> files;
    std::set<juce::String> folders;
    for (const auto& item : items) {
        auto place = place_in_pack(pack_folder, item.steps);
        if (place == juce::File())
            return false;
        const bool is_file = item.staged != juce::File();
        if (is_file ? place.isDirectory() : place.existsAsFile())
            return false;
        (is_file ? files : folders).insert(path_key(place));

        for (place = place.getParentDirectory(); place.isAChildOf(pack_folder); place = place.getParentDirectory()) {
            if (place.existsAsFile())
                return false;
            folders.insert(path_key(place));
        }
    }
    return std::ranges::none_of(files, [&](const auto& file) { return folders.contains(file); });
}

bool install_items(const std::vector<PackItem>& items, const juce::File& pack_folder) {
    return !pack_folder.existsAsFile() && can_install(items, pack_folder) && pack_folder.createDirectory().wasOk() &&
           std::ranges::all_of(items, [&](const PackItem& item) { return install_item(item, pack_folder); });
}

} // namespace zent
