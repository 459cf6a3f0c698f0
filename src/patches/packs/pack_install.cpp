#include "patches/packs/pack_install.h"

#include "patches/packs/file_moves.h"
#include "patches/packs/import_texts.h"
#include "patches/packs/install_journal.h"
#include "patches/packs/pack_build.h"
#include "patches/packs/pack_lock.h"
#include "patches/packs/pack_swap.h"
#include "patches/packs/staging_folder.h"
#include "platform/path_limits.h"
#include "storage/locations.h"

#include <algorithm>

namespace zent {
namespace {

/// The install of one download. What it has built and not put in goes with it.
class PackInstall {
public:
    PackInstall(const DownloadPlan& plan, PackStaging& staging, const ImportContext& context)
        : plan(plan), download(plan.download), staging(staging), context(context) {
        journal.file = staging.get_folder().getChildFile(JOURNAL_NAME);
        journal.kind = download.kind;
        journal.download = download.file;
    }

    ~PackInstall() {
        if (!is_done)
            undo_install(journal, context);
    }

    InstallResult run() {
        const auto& log = context.log;
        juce::Array<juce::File> pack_folders;
        for (const auto& pack : plan.packs)
            pack_folders.add(pack.folder);
        if (const auto refusal = why_too_large(download, plan.num_bytes, pack_folders, context))
            return {InstallOutcome::TOO_LARGE, refusal->is_for_good};

        // What the names refuse is found before a byte is staged.
        if (const auto refusal = why_not_set_aside(download))
            return fail(InstallOutcome::NOT_SET_ASIDE, texts::left_whole(download), *refusal);
        for (std::size_t index = 0; index < plan.packs.size(); ++index) {
            const auto& pack = plan.packs[index];
            if (const auto refusal = why_unplaceable(pack.items, pack.folder, locate_build(pack, index, staging).build))
                return fail(InstallOutcome::NOT_PLACED, pack.failed_line, *refusal);
        }

        if (const auto failure = plan.stage())
            return fail(InstallOutcome::FAILED, failure->failed_line, failure->refusal);
        for (std::size_t index = 0; index < plan.packs.size(); ++index) {
            const auto& pack = plan.packs[index];
            if (const auto reason = build(pack))
                return fail(InstallOutcome::FAILED, pack.failed_line,
                            {*reason, false, locate_build(pack, index, staging).build.getParentDirectory()});
        }
        // Before anything depends on them: the journal's commit, and the download's deletion.
        if (!syncs.finish()) {
            const auto& built = journal.packs.front().build;
            return fail(InstallOutcome::FAILED, plan.packs.front().failed_line,
                        {texts::files_not_synced(built), false, built.getParentDirectory()});
        }
        if (!is_unchanged(download.file)) {
            log.write(texts::changed_meanwhile(download));
            return {InstallOutcome::CHANGED};
        }
        return take();
    }

private:
    InstallResult fail(InstallOutcome outcome, const juce::String& failed_line, const Refusal& refusal) const {
        context.log.error(failed_line + " - " + refusal.reason);
        context.hooks.tell(texts::not_installed(download, refusal.reason, texts::STAYS_IN_DOWNLOADS));
        // A place whose disk filled up keeps the download out only until space is freed, which its stamp does not show.
        auto place = refusal.place;
        if (place != juce::File())
            if (const auto space = space_on_disk(place, context);
                plan.num_bytes > space.free_bytes - space.kept_free_bytes)
                place = juce::File();
        return {outcome, refusal.is_for_good, place};
    }

    /// Builds the pack complete, beside its place; the pack as it is stays untouched.
    std::optional<juce::String> build(const PackPlan& pack_plan) {
        const auto pack = locate_build(pack_plan, journal.packs.size(), staging);
        if (const auto refusal = why_unplaceable(pack_plan.items, pack_plan.folder, pack.build))
            return refusal->reason;
        for (const auto& folder : {pack.build, pack.old})
            if (folder.exists() || path_size(folder.getFullPathName()) > max_path_size())
                return texts::folder_cannot_be_made(folder);
        // Held until the copy is in its place or undone, so that no save falls between the copy and the swap.
        if (pack.existed) {
            auto lock = lock_pack(pack.target);
            if (lock.is_taken)
                return texts::pack_busy(pack.target);
            pack_locks.push_back(std::move(lock.lock));
        }

        journal.packs.push_back(pack);
        auto& planned = journal.packs.back().planned.emplace();
        for (const auto& item : pack_plan.items)
            if (!item.steps.isEmpty())
                planned.add(item.steps.joinIntoString("/") + (item.staged == juce::File() ? "/" : ""));
        if (!journal.write())
            return texts::journal_file_not_written(journal.file);
        context.hooks.step();
        return build_pack(pack, pack_plan, syncs, context.hooks);
    }

    /// Renames the download aside, puts every built pack in, registers the new ones and deletes the download. Should
    /// it not be deleted, it keeps the name that no importer takes.
    InstallResult take() {
        const auto& log = context.log;
        journal.aside = set_aside_name(download.file).getNonexistentSibling(false);
        if (!write_download_note(journal) || !journal.write()) {
            log.error(texts::left_whole(download) + " - " + texts::journal_file_not_written(journal.file));
            return {InstallOutcome::NOT_SET_ASIDE};
        }
        context.hooks.step();
        if (!rename_entry(download.file, journal.aside)) {
            log.error(texts::left_whole(download) + " - " + texts::not_renamed_aside(journal.aside));
            context.hooks.tell(
                texts::not_installed(download, texts::not_renamed_to(journal.aside), texts::STAYS_IN_DOWNLOADS));
            journal.aside = juce::File();
            // Not remembered: a file that another program holds open, as a virus scanner may hold a new download on
            // some systems, can be renamed once it is let go, which changes nothing that could be seen. A folder that
            // cannot be written was found before anything was staged.
            return {InstallOutcome::NOT_SET_ASIDE};
        }
        context.hooks.step();

        journal.state = InstallJournal::State::COMMITTED;
        if (!journal.write())
            return give_up(texts::journal_file_not_written(journal.file));
        context.hooks.step();
        for (const auto& pack : journal.packs)
            if (!swap_in(pack, context))
                return give_up(texts::pack_not_renamed_into(pack.target));
        // The download goes only once all that it brought is seen in place.
        for (const auto& pack : journal.packs)
            if (const auto missing = missing_from(pack); missing != juce::File()) {
                auto result = give_up(texts::pack_not_as_planned(pack.target, missing));
                result.refused_place = pack.target.getParentDirectory();
                return result;
            }
        if (!is_aside_unchanged()) {
            log.write(texts::changed_meanwhile(download));
            undo_install(journal, context);
            is_done = true;
            return {InstallOutcome::CHANGED};
        }

        is_done = true;
        if (bool is_back = true; !finish_install(journal, context, is_back, [this] { return is_aside_unchanged(); })) {
            const auto reason = texts::settings_not_written(settings_file());
            context.log.error(texts::undone(download, reason));
            return told_undone(reason, is_back);
        }
        return {InstallOutcome::INSTALLED};
    }

    /// Whether the download, under this name now, is as it was when it was found finished.
    bool is_unchanged(const juce::File& file) const {
        const auto listing = list_download(file);
        return listing && listing->is_same_as(plan.listing);
    }

    /// Whether the download set aside is as it was found finished, and nothing took its own name since: a writer that
    /// names its files by their paths, as an extractor does, would be filling a new folder there.
    bool is_aside_unchanged() const { return !download.file.exists() && is_unchanged(journal.aside); }

    InstallResult give_up(const juce::String& reason) {
        context.log.error(texts::undone(download, reason));
        return told_undone(reason, undo_install(journal, context));
    }

    /// Once the install is undone.
    InstallResult told_undone(const juce::String& reason, bool is_back) {
        context.hooks.tell(texts::not_installed(download, reason, texts::where_left(journal, is_back)));
        is_done = true;
        return {InstallOutcome::FAILED};
    }

    const DownloadPlan& plan;
    const Download& download;
    PackStaging& staging;
    const ImportContext& context;
    InstallJournal journal;
    bool is_done = false;
    std::vector<std::unique_ptr<FileLock>> pack_locks; ///< Let go after the journal's undo, if any.
    FileSyncs syncs;                                   ///< Of the files that the download brings.
};

} // namespace

void refuse_for_rivals(const Download& download, const juce::String& name, const juce::Array<juce::File>& rivals,
                       const ImportContext& context) {
    const auto reason = texts::rivals(name, rivals);
    context.log.error(texts::left_whole(download) + " - " + reason);
    context.hooks.tell(texts::not_installed(download, reason, texts::STAYS_IN_DOWNLOADS));
}

InstallResult install_download(const DownloadPlan& plan, PackStaging& staging, const ImportContext& context) {
    return PackInstall(plan, staging, context).run();
}

} // namespace zent
