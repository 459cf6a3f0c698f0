#include "patches/packs/download_check.h"

#include "patches/packs/file_moves.h"
#include "patches/packs/import_texts.h"
#include "platform/file_status.h"
#include "platform/path_limits.h"
#include "storage/locations.h"

#include <algorithm>
#include <set>

namespace zent {
namespace {

namespace fs = std::filesystem;

juce::String too_long(const juce::File& place, const char* where) {
    return "the path " + place.getFullPathName() + where + " would be longer than the " +
           juce::String(max_path_size()) + " bytes that this system allows a path";
}

} // namespace

std::optional<DownloadListing> finished_listing(const Download& download, const ImportContext& context) {
    auto listing = list_download(download.file);
    if (!listing) {
        context.log.error(texts::not_listed(download));
        return std::nullopt;
    }
    if (const double seconds = listing->seconds_since_change(); seconds < context.limits.settle_seconds) {
        context.log.write(texts::not_finished_yet(download, seconds, context.limits.settle_seconds));
        return std::nullopt;
    }
    return listing;
}

std::optional<Refusal> why_too_large(const Download& download, juce::int64 num_bytes,
                                     const juce::Array<juce::File>& pack_folders, const ImportContext& context) {
    const auto& limits = context.limits;
    const auto refuse = [&](const juce::String& reason, bool is_for_good) {
        context.log.error(texts::too_large(download, num_bytes, reason));
        return Refusal{reason, is_for_good};
    };
    if (num_bytes > limits.max_bytes)
        return refuse(texts::size_text(limits.max_bytes) + " that a pack may hold", true);

    // Free space comes and goes: only a download that is too large by itself stays refused.
    auto free_bytes = context.hooks.free_bytes(packs_dir());
    for (const auto& folder : pack_folders)
        free_bytes = std::min(free_bytes, context.hooks.free_bytes(folder));
    if (num_bytes > free_bytes - limits.kept_free_bytes)
        return refuse(texts::size_text(free_bytes) + " free on the disk of the packs folder, less the " +
                          texts::size_text(limits.kept_free_bytes) + " kept free there",
                      false);
    return std::nullopt;
}

std::optional<Refusal> why_not_set_aside(const Download& download) {
    const auto aside = set_aside_name(download.file);
    if (path_size(aside.getFileName()) > max_name_size())
        return Refusal{"it could not be renamed to " + aside.getFullPathName() + ", a name longer than the " +
                           juce::String(max_name_size()) + " bytes that this system allows a name",
                       true};
    // Else the rename would fail only once every pack is built, at every start.
    if (const auto folder = download.file.getParentDirectory(); !may_write_in(folder))
        return Refusal{texts::folder_read_only("downloads", folder), false, folder};
    return std::nullopt;
}

std::optional<Refusal> why_unplaceable(const std::vector<PackItem>& items, const juce::File& pack_folder,
                                       const juce::File& build) {
    const auto in_the_way = [](const juce::File& place) {
        return "a file or folder of the pack is in the way: " + place.getFullPathName();
    };
    if (pack_folder.isSymbolicLink())
        return Refusal{"the pack's folder is a link"};
    if (pack_folder.exists() && !pack_folder.isDirectory())
        return Refusal{in_the_way(pack_folder)};
    // The pack goes in, and its old content out, by renames in the folder that holds it: else all would be staged and
    // built, and undone, at every start.
    if (const auto holder = pack_folder.getParentDirectory(); holder.isDirectory() && !may_write_in(holder))
        return Refusal{"the folder " + holder.getFullPathName() + ", which holds the pack, is read-only", false,
                       holder};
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
            return Refusal{"the entry " + item.steps.joinIntoString("/") + " has no place in the pack", true};
        for (const auto& name : item.steps)
            if (path_size(name) > max_name_size())
                return Refusal{"the name " + name + " is longer than the " + juce::String(max_name_size()) +
                                   " bytes that this system allows a name",
                               true};
        if (path_size(place.getFullPathName()) > max_path_size())
            return Refusal{too_long(place, "")};
        if (built_size(place) > max_path_size())
            return Refusal{too_long(place_in_pack(build, item.steps), where_built)};

        const bool is_file = item.staged != juce::File();
        if (is_file ? place.isDirectory() : place.existsAsFile())
            return Refusal{in_the_way(place)};
        if (is_file && place.existsAsFile() && !is_writable(place))
            return Refusal{"the pack's file " + place.getFullPathName() + " is read-only"};
        (is_file ? files : folders).insert(path_key(place));

        for (place = place.getParentDirectory(); place.isAChildOf(pack_folder); place = place.getParentDirectory()) {
            if (place.existsAsFile())
                return Refusal{in_the_way(place)};
            folders.insert(path_key(place));
        }
    }
    for (const auto& file : files)
        if (folders.contains(file))
            return Refusal{"a file and a folder of the download have the same place: " + file, true};

    if (!pack_folder.isDirectory())
        return std::nullopt;
    // The old content is deleted once the new one is in, and the user's read-only folders stay as they are.
    if (!is_writable(pack_folder))
        return Refusal{"the pack's folder " + pack_folder.getFullPathName() + " is read-only"};
    std::error_code error;
    for (fs::recursive_directory_iterator entries(to_path(pack_folder), error), end; !error && entries != end;
         entries.increment(error)) {
        const auto status = entries->symlink_status(error);
        const auto entry = to_file(entries->path());
        if (fs::is_directory(status) && !is_writable(entry))
            return Refusal{"the pack's folder " + entry.getFullPathName() + " is read-only"};
        if (!fs::is_directory(status) && !fs::is_regular_file(status) && !fs::is_symlink(status))
            return Refusal{"the pack holds " + entry.getFullPathName() + ", which is neither a file nor a folder"};
        if (fs::is_regular_file(status) && !may_read(entry))
            return Refusal{"the pack's file " + entry.getFullPathName() + " cannot be read", false, entry};
        if (built_size(entry) > max_path_size())
            return Refusal{"the pack's file " + entry.getFullPathName() + " would have a path" + where_built +
                           " longer than the " + juce::String(max_path_size()) +
                           " bytes that this system allows a path"};
    }
    if (error)
        return Refusal{"the pack's folder " + pack_folder.getFullPathName() + " could not be read"};
    return std::nullopt;
}

} // namespace zent
