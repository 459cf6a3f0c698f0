#include "patches/packs/archive_downloads.h"

#include "patches/content_folders.h"
#include "patches/packs/checked_zip.h"
#include "patches/packs/download_check.h"
#include "patches/packs/import_texts.h"
#include "patches/packs/pack_folders.h"
#include "patches/packs/pack_install.h"
#include "patches/packs/refused_downloads.h"
#include "patches/packs/staging_folder.h"
#include "platform/file_status.h"
#include "storage/locations.h"
#include "vocabulary/product.h"

#include <algorithm>

namespace zent {
namespace {

/// One top folder of an archive.
struct ZippedPack {
    juce::String name;
    juce::File folder; ///< Empty when the name was refused.
    bool is_registered = false;
    std::vector<PackItem> items{};
};

/// An entry with bytes, and the item that takes them.
struct ZippedFile {
    ZippedPack* pack;
    std::size_t item;
    int index;
};

/// Installs the packs of one archive.
class ArchiveImport {
public:
    ArchiveImport(const juce::File& archive, const DownloadListing& listing, const ImportContext& context)
        : archive(archive), listing(listing), context(context), folders(context.folders), log(context.log),
          zip(archive) {}

    void run() {
        if (!zip.is_readable()) {
            is_refused_for_good = true;
            return log.error(zip.is_zip64() ? texts::archive_in_zip64(archive) : texts::archive_damaged(archive));
        }

        // Taken whole or not at all, and once: a download that stays is read again by the next instance, which would
        // write it over what the user has since done to the pack.
        if (!find_packs() || !plan_entries())
            return;
        const DownloadPlan plan{
            {archive, "zipped pack"}, pack_plans(), num_bytes, listing, [this] { return stage_files(); }};
        const auto result = install_download(plan, staging, context);
        is_refused_for_good = result.is_refused_for_good;
        refused_place = result.refused_place;
    }

    /// Whether it was refused for what it holds, so that it stays refused for as long as it does not change.
    bool was_refused_for_good() const { return is_refused_for_good; }

    /// The place that kept it out, when that was the cause; empty else.
    const juce::File& get_refused_place() const { return refused_place; }

private:
    juce::String entry_name(int index) const { return zip.name(index).replaceCharacter('\\', '/'); }

    ZippedPack* pack_named(const juce::String& name) {
        const auto found = std::ranges::find(packs, name, &ZippedPack::name);
        return found == packs.end() ? nullptr : &*found;
    }

    ZippedPack* first_pack() {
        const auto found = std::ranges::find_if(packs, [](const auto& pack) { return pack.folder != juce::File(); });
        return found == packs.end() ? nullptr : &*found;
    }

    /// A top folder is named by an entry of its own or only by the paths of the entries in it, as many archivers
    /// write no entries for folders. False, with an error line, when the archive holds no pack that can be installed.
    bool find_packs() {
        for (int index = 0; index < zip.size(); ++index) {
            const auto entry = entry_name(index);
            if (zip.entry(index).isSymbolicLink)
                links.add(entry.trimCharactersAtEnd("/") + "/");
            if (const int slash = entry.indexOfChar('/'); slash > 0) {
                if (const auto name = entry.substring(0, slash); pack_named(name) == nullptr)
                    add_pack(name);
            }
        }
        if (has_rivals) // Taken whole or not at all; the registrations may change.
            return false;
        if (first_pack() != nullptr)
            return true;

        is_refused_for_good = true;
        log.error(texts::archive_without_packs(archive, !packs.empty()));
        return false;
    }

    void add_pack(const juce::String& name) {
        log.write(texts::zipped_pack_found(name, archive));
        const auto place = place_for_pack(folders, name, log);
        if (!place.rivals.isEmpty() && !has_rivals) {
            has_rivals = true;
            refuse_for_rivals({archive, "zipped pack"}, name, place.rivals, context);
        }
        packs.push_back({name, place.folder, place.is_registered});
    }

    /// Whether the entry is absolute, is a link or lies behind a link of the archive.
    bool is_hostile(const juce::String& entry) const {
        const auto as_folder = entry + "/";
        return entry.startsWithChar('/') || starts_with_drive(entry) ||
               std::ranges::any_of(links, [&](const auto& link) { return as_folder.startsWith(link); });
    }

    /// Places every entry in its pack, writing nothing yet. False, with an error line, when any is refused.
    bool plan_entries() {
        bool is_refused = false;
        for (int index = 0; index < zip.size(); ++index) {
            const auto entry = entry_name(index);
            PackItem item{juce::StringArray::fromTokens(entry, "/", {}), {}};
            auto* pack = item.steps.size() > 1 ? pack_named(item.steps[0]) : nullptr;
            if (pack != nullptr)
                item.steps.remove(0);
            else
                pack = first_pack();
            item.steps.removeString(".");
            item.steps.removeEmptyStrings(false);

            if (is_hostile(entry) || place_in_pack(pack->folder, item.steps) == juce::File()) {
                log.error(texts::entry_leads_out(entry, archive));
                is_refused = true;
                continue;
            }
            if (!entry.endsWithChar('/')) {
                item.staged = staging.next_file();
                files.push_back({pack, pack->items.size(), index});
                num_bytes += zip.entry(index).uncompressedSize;
            }
            pack->items.push_back(std::move(item));
        }
        if (is_refused)
            log.error(texts::archive_refused(archive));
        is_refused_for_good |= is_refused;
        return !is_refused;
    }

    /// No file is written longer than it claims to be, so the claims bound what the archive can write.
    std::optional<StageFailure> stage_files() {
        for (const auto& file : files) {
            const auto& item = file.pack->items[file.item];
            if (const auto extracted = zip.extract(file.index, item.staged); extracted != Extracted::WHOLE) {
                const bool is_damaged = extracted == Extracted::DAMAGED;
                // A write that failed is not tried again while the data folder, where it failed, stays as it is.
                return StageFailure{texts::entry_not_extracted(entry_name(file.index), archive),
                                    {texts::entry_failure(is_damaged), is_damaged,
                                     is_damaged ? juce::File() : staging.get_folder().getParentDirectory()}};
            }
        }
        return std::nullopt;
    }

    /// Every pack of the archive, each built complete before anything of the packs themselves changes.
    std::vector<PackPlan> pack_plans() const {
        std::vector<PackPlan> plans;
        for (const auto& pack : packs) {
            if (pack.folder == juce::File())
                continue;
            plans.push_back(
                {pack.folder, pack.items, pack.is_registered,
                 pack.is_registered ? texts::pack_updated(pack.name, pack.folder) : texts::pack_unzipped(pack.folder),
                 texts::content_not_copied(archive, pack.folder)});
        }
        return plans;
    }

    const juce::File archive;
    const DownloadListing& listing;
    const ImportContext& context;
    ContentFolders& folders;
    const Logging& log;
    CheckedZip zip;
    PackStaging staging;
    std::vector<ZippedPack> packs;
    juce::StringArray links; ///< Each with a slash at its end.
    std::vector<ZippedFile> files;
    juce::int64 num_bytes = 0; ///< As the entries claim.
    bool is_refused_for_good = false;
    juce::File refused_place;
    bool has_rivals = false; ///< A pack of it has several folders it could update.
};

} // namespace

std::vector<FoundDownload> find_zipped_packs(const ImportContext& context) {
    const auto& log = context.log;
    std::vector<FoundDownload> found;
    juce::StringArray ordinary;
    for (const auto& file : list_downloads(juce::File::findFiles, log).value_or(juce::Array<juce::File>())) {
        if (file.getFileName().endsWith(INSTALLED_SUFFIX) && file.getFileName().contains(PACK_ARCHIVE_MARK) &&
            file.getFileName().containsIgnoreCase(".zip"))
            log_set_aside(file, log);
        if (!file.hasFileExtension("zip"))
            continue;

        if (!file.getFileName().contains(PACK_ARCHIVE_MARK)) {
            ordinary.add(file.getFileNameWithoutExtension());
        } else if (!is_regular_file(file)) {
            log.error(texts::archive_not_regular(file));
        } else if (!is_own_content(file, context.folders, log)) {
            found.push_back({file, [file, &context](RefusedDownloads& refused) {
                                 // One still being written is neither read nor remembered.
                                 const auto listing = finished_listing({file, "zipped pack"}, context);
                                 if (!listing || refused.is_still_refused(file))
                                     return;
                                 ArchiveImport archive(file, *listing, context);
                                 archive.run();
                                 refused.note(file, archive.was_refused_for_good(), archive.get_refused_place());
                             }});
        }
    }
    // A folder of downloads may hold thousands.
    if (!ordinary.isEmpty())
        log.write(texts::ordinary_archives_passed_over(ordinary));
    return found;
}

} // namespace zent
