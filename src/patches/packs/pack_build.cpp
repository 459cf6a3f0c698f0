/*
 * Puts together a pack's complete new content in a build folder, while the pack's present folder
 * is only read. `locate_build` names the paths and notes whether the pack exists; `build_pack`
 * then makes the build folder, fills it with the present content through `copy_tree` if there is
 * any, and moves the staged items in last, so that they win over what was there. The first failure
 * ends the work with its reason and leaves the partial build where it is.
 */
#include "patches/packs/pack_build.h"

#include "patches/packs/download_check.h"
#include "patches/packs/file_moves.h"
#include "patches/packs/import_texts.h"
#include "patches/packs/staging_folder.h"
#include "platform/file_status.h"
#include "storage/locations.h"

namespace zent {
namespace {

namespace fs = std::filesystem;

/// Gives `to`, a new folder, the content of `from`.
std::optional<juce::String> copy_tree(const juce::File& from, const juce::File& to, const ImportHooks& hooks) {
    std::error_code error;
    for (fs::directory_iterator entries(to_path(from), error), end; !error && entries != end;
         entries.increment(error)) {
        const auto source = entries->path();
        const auto copy = to_path(to) / source.filename();
        // The status is that of the entry itself, not of a link's target. A link is thus made
        // again as a link, and one that points to a folder above it cannot make the recursion
        // endless.
        const auto status = entries->symlink_status(error);
        if (fs::is_symlink(status)) {
            fs::copy_symlink(source, copy, error);
        } else if (fs::is_directory(status)) {
            if (fs::create_directory(copy, source, error); !error)
                if (auto reason = copy_tree(to_file(source), to_file(copy), hooks))
                    return reason;
        } else if (fs::is_regular_file(status)) {
            // A further name for the file needs no second copy of its data. Where the disk refuses
            // one, the bytes are copied, and the error has to be cleared or the check below would
            // reject a good copy.
            fs::create_hard_link(source, copy, error);
            if (error && copy_bytes(to_file(source), to_file(copy)))
                error.clear();
        } else {
            // A pipe or a socket, for instance, refuses the whole build rather than being left out
            // of it.
            return texts::pack_holds_no_file_or_folder(to_file(source));
        }
        if (error)
            return texts::file_not_copied_to(to_file(source), to_file(copy));
        hooks.step();
    }
    // Errors of single entries have returned inside the loop, so this one comes from opening the
    // folder or stepping through it.
    if (error)
        return texts::pack_folder_unreadable(from);
    return std::nullopt;
}

} // namespace

InstallJournal::Pack locate_build(const PackPlan& plan, std::size_t index, const PackStaging& staging) {
    const auto& target = plan.folder;
    const auto number = juce::String(static_cast<int>(index));
    const bool is_in_packs =
        target.getParentDirectory() == packs_dir() && on_same_disk(staging.get_folder(), packs_dir());
    const auto beside = [&](const char* what) {
        return target.getSiblingFile("." + target.getFileName() + "." + what + "-" + staging.get_id());
    };
    // For index 0 the staging folder gets "pack-0" and "old-0". Elsewhere, a pack "Drums" and the
    // id "7" give ".Drums.incoming-7" and ".Drums.replaced-7" next to it.
    return {target,
            is_in_packs ? staging.get_folder().getChildFile("pack-" + number) : beside("incoming"),
            is_in_packs ? staging.get_folder().getChildFile("old-" + number) : beside("replaced"),
            target.isDirectory(),
            !plan.is_registered,
            plan.installed_line};
}

std::optional<juce::String> build_pack(const InstallJournal::Pack& pack, const PackPlan& plan, FileSyncs& syncs,
                                       const ImportHooks& hooks) {
    if (pack.build.createDirectory().failed())
        return texts::folder_not_made(pack.build);
    hooks.step();
    // Only now is there surely an entry on the pack's disk by which to tell how it compares names.
    if (const auto refusal =
            why_names_meet(plan.items, plan.folder, ignores_case(pack.build.getParentDirectory()).value_or(false)))
        return refusal->reason;
    if (pack.existed)
        if (auto reason = copy_tree(plan.folder, pack.build, hooks))
            return reason;

    juce::File made; // The folder last made or found, which the next item is likely to go into.
    for (const auto& item : plan.items) {
        // A new pack's build holds no link: nothing but this install writes there.
        const auto place = pack.existed ? place_in_pack(pack.build, item.steps) : path_in_pack(pack.build, item.steps);
        // An item with no staged file is itself a folder to make. For "kits/a.wav" and then
        // "kits/b.wav", "kits" is made for the first and skipped for the second, as it equals
        // `made`.
        const auto folder = item.staged == juce::File() ? place : place.getParentDirectory();
        const bool is_placed = (folder == made || folder.createDirectory().wasOk()) &&
                               (item.staged == juce::File() || move_file(item.staged, place));
        if (!is_placed)
            return texts::file_not_written(place);
        if (item.staged != juce::File())
            syncs.add(place);
        made = folder;
        hooks.step();
    }
    return std::nullopt;
}

} // namespace zent
