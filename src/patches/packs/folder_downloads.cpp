#include "patches/packs/folder_downloads.h"

#include "patches/content_folders.h"
#include "patches/packs/download_check.h"
#include "patches/packs/file_moves.h"
#include "patches/packs/import_texts.h"
#include "patches/packs/pack_folders.h"
#include "patches/packs/pack_install.h"
#include "patches/packs/refused_downloads.h"
#include "patches/packs/staging_folder.h"
#include "platform/file_status.h"
#include "storage/locations.h"

#include <algorithm>
#include <memory>

namespace zent {
namespace {

juce::Array<juce::File> list_content(const juce::File& folder) {
    return folder.findChildFiles(juce::File::findFilesAndDirectories, false);
}

bool is_set_aside(const juce::File& folder) {
    return folder.getFileName().endsWith(INSTALLED_SUFFIX);
}

juce::Array<juce::File> find_candidates(const juce::Array<juce::File>& downloaded, const ContentFolders& folders,
                                        const Logging& log) {
    juce::Array<juce::File> candidates;
    const auto add = [&](const juce::File& candidate) {
        if (!is_own_content(candidate, folders, log))
            candidates.add(candidate);
    };
    for (const auto& folder : downloaded) {
        auto candidate = folder;
        if (!pack_lane_sources_dir(folder).isDirectory()) {
            const auto inner = folder.findChildFiles(juce::File::findDirectories, false);
            if (inner.size() != 1 || !pack_lane_sources_dir(inner[0]).isDirectory())
                continue;
            candidate = inner[0];
        }
        if (is_set_aside(folder))
            log_set_aside(folder, log);
        else if (is_set_aside(candidate))
            log_set_aside(candidate, log);
        else
            add(candidate);
    }
    return candidates;
}

bool is_or_holds_link(const juce::File& file) {
    return file.isSymbolicLink() || (file.isDirectory() && std::ranges::any_of(list_content(file), is_or_holds_link));
}

/// Through a link, copying and deleting would reach what was never downloaded.
bool involves_link(const juce::File& candidate) {
    const auto parent = candidate.getParentDirectory();
    return (is_in_downloads(parent) && parent.isSymbolicLink()) || is_or_holds_link(candidate);
}

/// The first thing in the folder, at any depth, that is neither a regular file nor a folder; empty when there is none.
/// Opening a pipe would wait for a writer for good, and a device may have no end.
juce::File find_special_file(const juce::File& folder) {
    for (const auto& file : list_content(folder)) {
        const auto kind = file_kind(file);
        if (kind == FileKind::OTHER)
            return file;
        if (kind == FileKind::FOLDER && !file.isSymbolicLink()) // A linked folder may hold itself.
            if (const auto special = find_special_file(file); special != juce::File())
                return special;
    }
    return {};
}

/// Names a place in the staging folder for each file, and copies nothing yet; the sources are in the items' order.
bool plan_folder(const juce::File& folder, const juce::StringArray& steps, PackStaging& staging,
                 std::vector<PackItem>& items, juce::Array<juce::File>& sources) {
    if (!folder.hasReadAccess())
        return false;

    for (const auto& file : list_content(folder)) {
        const bool is_folder = file_kind(file) == FileKind::FOLDER;
        PackItem item{steps, is_folder ? juce::File() : staging.next_file()};
        item.steps.add(file.getFileName());
        items.push_back(item);
        sources.add(file);
        if (is_folder && !plan_folder(file, item.steps, staging, items, sources))
            return false;
    }
    return true;
}

/// The first file that could not be staged whole; empty when all were.
juce::File stage_files(const std::vector<PackItem>& items, const juce::Array<juce::File>& sources) {
    for (std::size_t index = 0; index < items.size(); ++index) {
        const auto& source = sources.getReference(static_cast<int>(index));
        const auto& staged = items[index].staged;
        // Whatever became of the file since it was looked at, only a regular one is read.
        if (staged != juce::File() && !copy_regular_file(source, staged))
            return source;
    }
    return {};
}

/// What the log says when the pack is in (before the download is deleted), and when it could not be copied.
struct InstallLines {
    juce::String installed;
    juce::String copy_failed;
};

/// Installs one downloaded folder, whole or not at all, into a pack's folder. Nothing when it could not be read.
std::optional<InstallResult> install_folder(const juce::File& source, const DownloadListing& listing,
                                            const juce::File& pack_folder, bool is_registered,
                                            const InstallLines& lines, const ImportContext& context) {
    PackStaging staging;
    std::vector<PackItem> items;
    juce::Array<juce::File> sources;
    if (!plan_folder(source, {}, staging, items, sources)) {
        context.log.error(lines.copy_failed);
        return std::nullopt;
    }
    juce::int64 num_bytes = 0;
    for (const auto& file : source.findChildFiles(juce::File::findFiles, true))
        num_bytes += file.getSize();

    const auto stage = [&]() -> std::optional<StageFailure> {
        // Whichever of the two failed, the read or the write, holds until its place changes.
        if (const auto failed = stage_files(items, sources); failed != juce::File())
            return StageFailure{lines.copy_failed,
                                {texts::file_not_copied(failed), false,
                                 may_read(failed) ? staging.get_folder().getParentDirectory() : failed}};
        return std::nullopt;
    };
    const DownloadPlan plan{{source, "pack"},
                            {{pack_folder, items, is_registered, lines.installed, lines.copy_failed}},
                            num_bytes,
                            listing,
                            stage};
    return install_download(plan, staging, context);
}

/// Takes the folder whole into its pack, or leaves it where it is. False when it was a new pack that could not be
/// copied: the folders after it wait in the downloads folder for the next start.
bool take_folder(const juce::File& source, RefusedDownloads& refused, const ImportContext& context) {
    const auto& log = context.log;
    // Only what a place kept out is remembered of a folder: a folder's times do not tell of a change deep in it.
    const auto install = [&](const DownloadListing& listing, const juce::File& pack_folder, bool is_registered,
                             const InstallLines& lines) {
        const auto result = install_folder(source, listing, pack_folder, is_registered, lines, context);
        refused.note(source, false, result ? result->refused_place : juce::File());
        return result;
    };
    const auto name = source.getFileName(); // Dots and all, as an archive's top folder.
    if (pack_dir_for(name, log) == juce::File())
        return true;

    if (involves_link(source)) {
        log.error(texts::pack_is_link(source));
        return true;
    }
    if (const auto special = find_special_file(source); special != juce::File()) {
        log.error(texts::pack_holds_special(source, special));
        return true;
    }
    const auto listing = finished_listing({source, "pack"}, context);
    if (!listing)
        return true;
    const auto place = place_for_pack(context.folders, name, log);
    if (!place.rivals.isEmpty()) {
        refuse_for_rivals({source, "pack"}, name, place.rivals, context);
        return true;
    }
    if (place.is_registered && is_in_downloads(place.folder)) {
        log.write(texts::registered_in_downloads(name));
        return true;
    }

    if (refused.is_still_refused(source))
        return true;

    const auto& folder = place.folder;
    if (place.is_registered) {
        const InstallLines lines{texts::pack_updated(name, folder), texts::pack_not_copied(name, folder)};
        install(*listing, folder, true, lines);
        return true;
    }

    // Made by the install, in one step with all its content, so that a failure leaves no folder behind.
    const InstallLines lines{texts::folder_copied(folder), texts::content_not_copied(source, folder)};
    const auto result = install(*listing, folder, false, lines);
    return result && result->outcome != InstallOutcome::NOT_PLACED && result->outcome != InstallOutcome::FAILED;
}

} // namespace

std::vector<FoundDownload> find_pack_folders(const ImportContext& context) {
    const auto& log = context.log;
    const auto downloaded = list_downloads(juce::File::findDirectories);
    if (!downloaded)
        return {};

    const auto candidates = find_candidates(*downloaded, context.folders, log);
    if (candidates.isEmpty())
        log.write(texts::no_new_pack_folders(downloads_dir()));
    const auto is_stopped = std::make_shared<bool>(false);
    std::vector<FoundDownload> found;
    for (const auto& source : candidates)
        found.push_back({source, [source, is_stopped, &context](RefusedDownloads& refused) {
                             if (!*is_stopped)
                                 *is_stopped = !take_folder(source, refused, context);
                         }});
    return found;
}

} // namespace zent
