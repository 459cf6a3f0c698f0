#include "patches/packs/download_check.h"

#include "patches/packs/file_moves.h"
#include "patches/packs/import_texts.h"
#include "platform/file_status.h"
#include "platform/path_limits.h"
#include "storage/file_names.h"
#include "storage/locations.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace zent {
namespace {

namespace fs = std::filesystem;

juce::String too_long(const juce::File& place, const char* where) {
    return texts::path_too_long(place, where, max_path_size());
}

} // namespace

std::optional<Refusal> why_names_meet(const std::vector<PackItem>& items, const juce::File& pack_folder,
                                      bool is_case_ignored) {
    // By the path below the pack as the disk compares it, the path as the download spells it.
    std::unordered_map<std::string, std::string> files;
    std::unordered_map<std::string, std::string> folders;
    const auto key = [&](const juce::String& path) {
        return (is_case_ignored ? path.toLowerCase() : path).toStdString();
    };
    const auto place = [&](const std::string& path) {
        return pack_folder.getFullPathName() + "/" + juce::String::fromUTF8(path.c_str());
    };
    for (const auto& item : items) {
        const auto path = item.steps.joinIntoString("/");
        if (item.staged != juce::File()) {
            const auto [met, is_new] = files.try_emplace(key(path), path.toStdString());
            if (!is_new && met->second != path.toStdString())
                return Refusal{texts::names_meet(place(met->second), place(path.toStdString())), false,
                               pack_folder.getParentDirectory()};
        } else if (path.isNotEmpty()) {
            folders.try_emplace(key(path), path.toStdString());
        }
        // Once a folder is known, so are all that hold it.
        for (int depth = item.steps.size() - 1; depth > 0; --depth) {
            const auto holder = item.steps.joinIntoString("/", 0, depth);
            if (!folders.try_emplace(key(holder), holder.toStdString()).second)
                break;
        }
    }
    for (const auto& [folded, path] : files)
        if (const auto folder = folders.find(folded); folder != folders.end()) {
            if (folder->second == path)
                return Refusal{texts::file_and_folder_alike(place(path)), true};
            return Refusal{texts::names_meet(place(folder->second), place(path)), false,
                           pack_folder.getParentDirectory()};
        }
    return std::nullopt;
}

std::optional<DownloadListing> finished_listing(const Download& download, const ImportContext& context) {
    // A browser may write a download under a name of its own beside an empty file that already has the download's.
    for (const auto* suffix : {".part", ".crdownload", ".download", ".partial"})
        if (const auto partial = download.file.getSiblingFile(download.file.getFileName() + suffix); partial.exists()) {
            context.log.write(texts::still_downloading(download, partial));
            return std::nullopt;
        }
    auto listing = list_download(download.file);
    if (!listing) {
        context.log.error(texts::not_listed(download));
        return std::nullopt;
    }
    if (const double seconds = listing->seconds_since_change(context.hooks.seconds_since);
        seconds < context.limits.settle_seconds) {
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
        return refuse(texts::most_a_pack_may_hold(limits.max_bytes), true);

    // Free space comes and goes: only a download that is too large by itself stays refused. The disk that limits is
    // named.
    juce::Array<juce::File> places{packs_dir()};
    places.addArray(pack_folders);
    for (const auto& place : places)
        if (const auto space = space_on_disk(place, context); num_bytes > space.free_bytes - space.kept_free_bytes)
            return refuse(texts::free_on_disk(place, place == packs_dir(), space.free_bytes, space.kept_free_bytes),
                          false);
    return std::nullopt;
}

DiskSpace space_on_disk(const juce::File& place, const ImportContext& context) {
    const auto& limits = context.limits;
    const auto share = static_cast<double>(context.hooks.total_bytes(place)) * limits.kept_free_share;
    return {context.hooks.free_bytes(place), std::min(limits.kept_free_bytes, static_cast<juce::int64>(share))};
}

std::optional<Refusal> why_not_set_aside(const Download& download) {
    const auto aside = set_aside_name(download.file);
    if (path_size(aside.getFileName()) > max_name_size())
        return Refusal{texts::aside_name_too_long(aside, max_name_size()), true};
    // Else the rename would fail only once every pack is built, at every start.
    if (const auto folder = download.file.getParentDirectory(); !may_write_in(folder))
        return Refusal{texts::folder_read_only("downloads", folder), false, folder};
    return std::nullopt;
}

std::optional<Refusal> why_unplaceable(const std::vector<PackItem>& items, const juce::File& pack_folder,
                                       const juce::File& build) {
    if (pack_folder.isSymbolicLink())
        return Refusal{texts::pack_folder_is_link()};
    if (pack_folder.exists() && !pack_folder.isDirectory())
        return Refusal{texts::in_the_way(pack_folder)};
    // The pack goes in, and its old content out, by renames in the folder that holds it: else all would be staged and
    // built, and undone, at every start.
    if (const auto holder = pack_folder.getParentDirectory(); holder.isDirectory() && !may_write_in(holder))
        return Refusal{texts::holder_read_only(holder), false, holder};
    // The pack is built below a longer path than its own when its name is short.
    const auto built_size = [&](const juce::File& place) {
        return path_size(build.getFullPathName()) + path_size(place.getFullPathName()) -
               path_size(pack_folder.getFullPathName());
    };

    // A pack that is not there yet holds nothing that could be in the way.
    const bool is_there = pack_folder.isDirectory();
    for (const auto& item : items) {
        auto place = is_there ? place_in_pack(pack_folder, item.steps) : path_in_pack(pack_folder, item.steps);
        if (place == juce::File())
            return Refusal{texts::entry_without_place(item.steps), true};
        for (const auto& name : item.steps)
            if (path_size(name) > max_name_size())
                return Refusal{texts::name_too_long(name, max_name_size()), true};
        if (path_size(place.getFullPathName()) > max_path_size())
            return Refusal{too_long(place, "")};
        if (built_size(place) > max_path_size())
            return Refusal{too_long(place_in_pack(build, item.steps), texts::WHERE_BUILT)};
        if (!is_there)
            continue;

        const bool is_file = item.staged != juce::File();
        if (is_file ? place.isDirectory() : place.existsAsFile())
            return Refusal{texts::in_the_way(place)};
        if (is_file && place.existsAsFile() && !is_writable(place))
            return Refusal{texts::pack_file_read_only(place)};
        for (place = place.getParentDirectory(); lies_below(place, pack_folder); place = place.getParentDirectory())
            if (place.existsAsFile())
                return Refusal{texts::in_the_way(place)};
    }
    // Until a folder is built on the pack's disk, only what lies there already may tell how that disk compares names.
    const auto holder = build.getParentDirectory();
    if (auto refusal = why_names_meet(
            items, pack_folder,
            ignores_case(holder.isDirectory() ? holder : pack_folder.getParentDirectory()).value_or(false)))
        return refusal;

    if (!pack_folder.isDirectory())
        return std::nullopt;
    // The old content is deleted once the new one is in, and the user's read-only folders stay as they are.
    if (!is_writable(pack_folder))
        return Refusal{texts::pack_folder_read_only(pack_folder)};
    std::error_code error;
    for (fs::recursive_directory_iterator entries(to_path(pack_folder), error), end; !error && entries != end;
         entries.increment(error)) {
        const auto status = entries->symlink_status(error);
        const auto entry = to_file(entries->path());
        if (fs::is_directory(status) && !is_writable(entry))
            return Refusal{texts::pack_folder_read_only(entry)};
        if (!fs::is_directory(status) && !fs::is_regular_file(status) && !fs::is_symlink(status))
            return Refusal{texts::pack_holds_no_file_or_folder(entry)};
        if (fs::is_regular_file(status) && !may_read(entry))
            return Refusal{texts::pack_file_unreadable(entry), false, entry};
        if (built_size(entry) > max_path_size())
            return Refusal{texts::built_path_too_long(entry, max_path_size())};
    }
    if (error)
        return Refusal{texts::pack_folder_unreadable(pack_folder)};
    return std::nullopt;
}

} // namespace zent
