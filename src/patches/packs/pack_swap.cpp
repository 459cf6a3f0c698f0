/*
 * Renames built packs into their places, compares what arrived with the plan, and then either
 * completes the install or takes it back. Which of a pack's build, old and target folders exist
 * tells how far its swap got, so swap_in and roll_back can pick up after an interruption. Both
 * endings delete the journal's file last, so that it describes the work for as long as any is
 * left.
 */
#include "patches/packs/pack_swap.h"

#include "patches/content_folders.h"
#include "patches/packs/file_moves.h"
#include "patches/packs/import_texts.h"
#include "patches/packs/pack_plan.h"
#include "patches/packs/staging_folder.h"

#include <filesystem>
#include <unordered_map>

namespace zent {
namespace {

/// Where a pack's old content goes when it cannot be put back: out of the staging folder, which is removed once the
/// install is undone, to a name beside it that no start takes up. Beside the pack, nothing removes it.
juce::File keep_old_content(const juce::File& old) {
    const auto staging = old.getParentDirectory();
    if (!staging.getFileName().startsWith(STAGING_PREFIX))
        return old;
    // For example, "old-0" in "incoming-ab12" becomes KEPT_PREFIX followed by "ab12-old-0".
    const auto kept =
        staging.getSiblingFile(KEPT_PREFIX + staging.getFileName().fromFirstOccurrenceOf(STAGING_PREFIX, false, false) +
                               "-" + old.getFileName());
    // When the rename fails, the old path is returned, so that the message names where the content
    // really lies.
    return rename_entry(old, kept) ? kept : old;
}

/// Undoes what was done for one pack. Before the journal was committed only the build can be there.
void roll_back(const InstallJournal::Pack& pack, bool may_be_swapped, const ImportContext& context) {
    const auto& log = context.log;
    const auto remove = [&](const juce::File& folder) {
        if (folder.exists() && !delete_folder(folder))
            log.error(texts::build_not_removed(folder, pack.target));
    };
    if (may_be_swapped) {
        // While the build still exists, whatever stands at the target did not come from it, so
        // with all three folders there the target is left alone. With the target missing, or the
        // build gone into it, the old content goes back.
        if (pack.existed && pack.old.exists() && !(pack.target.exists() && pack.build.exists())) {
            remove(pack.target);
            if (!rename_entry(pack.old, pack.target)) {
                const auto text = texts::old_content_not_put_back(pack.target, keep_old_content(pack.old));
                log.error(text);
                context.hooks.tell(text);
            }
        } else if (!pack.existed && !pack.build.exists()) {
            // There was no pack before and no build is left, so what stands here is taken for the
            // build renamed in.
            remove(pack.target);
        }
    }
    // Removed last, because the tests above read from the build's presence whether the swap took
    // place.
    remove(pack.build);
}

} // namespace

bool swap_in(const InstallJournal::Pack& pack, const ImportContext& context) {
    // Without a build, an earlier run may have renamed it in already; the swap then counts as done
    // if the target is there.
    if (!pack.build.isDirectory())
        return pack.target.isDirectory();
    if (pack.target.exists()) {
        // A target that the journal did not know of is not moved, nor is an old folder already set
        // aside overwritten; the swap fails instead.
        if (!pack.existed || pack.old.exists() || !rename_entry(pack.target, pack.old))
            return false;
        context.hooks.step();
    }
    if (const auto parent = pack.target.getParentDirectory(); !parent.isDirectory()) {
        if (parent.createDirectory().failed())
            return false;
        context.log.write(texts::packs_folder_created(parent));
    }
    // If this fails after the old pack went aside, the target stays missing until undo_install
    // renames the old one back.
    if (!rename_entry(pack.build, pack.target))
        return false;
    context.hooks.step();
    return true;
}

juce::File missing_from(const InstallJournal::Pack& pack) {
    namespace fs = std::filesystem;
    if (!pack.planned)
        return {};
    // Listed once, through no link, rather than asked path by path. A disk that ignores case may keep the name that
    // the pack had where the download brought the same in other letters.
    const bool is_case_ignored = ignores_case(pack.target.getParentDirectory()).value_or(false);
    const auto key = [&](const juce::String& path) { return is_case_ignored ? path.toLowerCase() : path; };
    std::unordered_map<juce::String, bool> is_folder_at;
    std::error_code error;
    const auto root = to_path(pack.target);
    // An error ends the walk early, and planned paths not listed by then count as missing.
    for (fs::recursive_directory_iterator entries(root, error), end; !error && entries != end;
         entries.increment(error)) {
        const auto status = entries->symlink_status(error);
        if (fs::is_directory(status) || fs::is_regular_file(status)) {
            const auto path = entries->path().lexically_relative(root).generic_u8string();
            is_folder_at.emplace(
                key(juce::String::fromUTF8(reinterpret_cast<const char*>(path.c_str()), static_cast<int>(path.size()))),
                fs::is_directory(status));
        }
    }
    for (const auto& path : *pack.planned) {
        const bool is_folder = path.endsWithChar('/');
        // A planned "a/b/" is looked up as "a/b" and must be a folder, while "a/b" without the
        // slash must be a regular file.
        const auto found = is_folder_at.find(key(is_folder ? path.dropLastCharacters(1) : path));
        if (found == is_folder_at.end() || found->second != is_folder)
            return path_in_pack(pack.target, juce::StringArray::fromTokens(path.trimCharactersAtEnd("/"), "/", {}));
    }
    return {};
}

bool undo_install(InstallJournal& journal, const ImportContext& context) {
    const auto& log = context.log;
    if (journal.state == InstallJournal::State::COMMITTED) {
        // Written before any pack is touched, so that a start that finds the journal goes on
        // undoing and does not complete a half-removed install. If the write fails, the undo still
        // goes ahead.
        journal.state = InstallJournal::State::UNDOING;
        if (!journal.write())
            log.error(texts::journal_not_written(journal.file));
        context.hooks.step();
    }
    const bool may_be_swapped = journal.state == InstallJournal::State::UNDOING;
    for (auto pack = journal.packs.rbegin(); pack != journal.packs.rend(); ++pack) {
        roll_back(*pack, may_be_swapped, context);
        context.hooks.step();
    }

    bool is_back = true;
    if (journal.aside != juce::File() && journal.aside.exists()) {
        // A file that has since taken the download's own name is not replaced; the download then
        // keeps its set-aside name, and the caller gets false.
        is_back = !journal.download.exists() && rename_entry(journal.aside, journal.download);
        if (is_back)
            log.write(texts::download_put_back(journal));
        else
            log.error(texts::download_not_put_back(journal));
        context.hooks.step();
    }
    journal.file.deleteFile();
    return is_back;
}

// Sets `is_back` only when registering fails and the install is undone, so the caller gives it a
// value beforehand.
bool finish_install(InstallJournal& journal, const ImportContext& context, bool& is_back,
                    const std::function<bool()>& is_download_unchanged) {
    const auto& log = context.log;
    juce::Array<juce::File> new_packs;
    for (const auto& pack : journal.packs)
        if (pack.registers)
            new_packs.add(pack.target);
    // A pack that is in but not registered would be lost to the list, with its download deleted.
    if (!new_packs.isEmpty()) {
        // Comes before any deletion, because undoing needs the old contents and the download still
        // on disk.
        if (!context.folders.register_packs(new_packs)) {
            is_back = undo_install(journal, context);
            return false;
        }
        context.hooks.step();
    }
    for (const auto& pack : journal.packs)
        log.write(pack.installed_line);
    context.folders.update_lane_src_dirs(); // An update may have brought a pack's first lane sources.

    for (const auto& pack : journal.packs)
        if (pack.old.exists()) {
            // From here on a failure is only logged: the new pack is in and registered, so the
            // install stands.
            if (!delete_folder(pack.old))
                log.error(texts::old_content_not_removed(pack.old, pack.target));
            context.hooks.step();
        }

    // Asked right before the deletion, since the download may have been written to after the
    // caller's own check. If it was, the packs stay in and only the download's renaming is taken
    // back.
    if (journal.aside.exists() && is_download_unchanged && !is_download_unchanged()) {
        const bool is_back = !journal.download.exists() && rename_entry(journal.aside, journal.download);
        log.write(texts::changed_after_install(journal, is_back));
        context.hooks.step();
    } else if (journal.aside.exists()) {
        if (context.hooks.delete_download(journal.aside))
            log.write(texts::download_deleted(journal));
        else
            log.write(texts::download_not_deleted(journal));
        context.hooks.step();
    }
    journal.file.deleteFile();
    return true;
}

} // namespace zent
