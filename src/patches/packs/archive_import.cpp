#include "patches/packs/pack_import.h"

#include "patches/content_folders.h"
#include "patches/packs/checked_zip.h"
#include "patches/packs/pack_folders.h"
#include "patches/packs/pack_install.h"
#include "patches/packs/pack_staging.h"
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
    ArchiveImport(const juce::File& archive, ContentFolders& folders, const Logging& log, const PackLimits& limits,
                  const DeleteDownload& delete_download)
        : archive(archive), path(archive.getFullPathName()), folders(folders), log(log), limits(limits),
          delete_download(delete_download), zip(archive) {}

    void run() {
        if (!zip.is_readable())
            return log.error("Could not read zipped pack " + path + " - the archive is damaged");

        find_packs();
        // Taken whole or not at all, and once: a download that stays is read again by the next instance, which would
        // write it over what the user has since done to the pack.
        if (first_pack() == nullptr || !plan_entries() || !fits() || !stage_files())
            return;
        // The staged files are all there by now, so the archive is not read again.
        PackInstall install(folders, staging, {archive, "zipped pack"}, limits, log);
        if (prepare_packs(install))
            install.take(delete_download);
    }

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

    void find_packs() {
        for (int index = 0; index < zip.size(); ++index) {
            const auto entry = entry_name(index);
            const auto name = entry.dropLastCharacters(1);
            if (zip.entry(index).isSymbolicLink)
                links.add(entry.trimCharactersAtEnd("/") + "/");
            else if (entry.endsWithChar('/') && !name.containsChar('/') && pack_named(name) == nullptr)
                add_pack(name);
        }
    }

    void add_pack(const juce::String& name) {
        log.write("Found zipped pack " + name + " at " + path);
        ZippedPack pack{name, pack_dir_for(name, log)};
        if (const auto registered = find_registered_pack(folders, name); registered && pack.folder != juce::File()) {
            pack.folder = registered->folder;
            pack.is_registered = true;
        }
        packs.push_back(std::move(pack));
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
                log.error("Refused entry " + entry + " of " + path + " - it could lead out of its pack");
                is_refused = true;
                continue;
            }
            if (!entry.endsWithChar('/')) {
                files.push_back({pack, pack->items.size(), index});
                num_bytes += zip.entry(index).uncompressedSize;
            }
            pack->items.push_back(std::move(item));
        }
        if (is_refused)
            log.error("Left zipped pack " + path + " in the downloads folder, and installed nothing of it");
        return !is_refused;
    }

    /// No file is written longer than it claims to be, so the claims bound what the archive can write.
    bool fits() const {
        juce::Array<juce::File> pack_folders;
        for (const auto& pack : packs)
            if (pack.folder != juce::File())
                pack_folders.add(pack.folder);
        return zent::fits({archive, "zipped pack"}, num_bytes, pack_folders, limits, log);
    }

    bool stage_files() {
        for (const auto& file : files) {
            auto& item = file.pack->items[file.item];
            item.staged = staging.next_file();
            if (!zip.extract(file.index, item.staged)) {
                log.error("Could not extract " + entry_name(file.index) + " from " + path);
                return false;
            }
        }
        return true;
    }

    /// Builds every pack of the archive complete, before anything of the packs themselves changes.
    bool prepare_packs(PackInstall& install) {
        for (const auto& pack : packs) {
            if (pack.folder == juce::File())
                continue;
            const auto target = pack.folder.getFullPathName();
            if (!install.build({pack.folder, pack.items, pack.is_registered,
                                pack.is_registered ? "Updated pack " + pack.name + " at " + target
                                                   : "Unzipped pack content to " + target,
                                "Could not copy pack content from " + path + " to " + target}))
                return false;
        }
        return true;
    }

    const juce::File archive;
    const juce::String path;
    ContentFolders& folders;
    const Logging& log;
    const PackLimits& limits;
    const DeleteDownload& delete_download;
    CheckedZip zip;
    PackStaging staging;
    std::vector<ZippedPack> packs;
    juce::StringArray links; ///< Each with a slash at its end.
    std::vector<ZippedFile> files;
    juce::int64 num_bytes = 0; ///< As the entries claim.
};

} // namespace

void import_zipped_packs(ContentFolders& folders, const Logging& log, const PackLimits& limits,
                         const DeleteDownload& delete_download) {
    for (const auto& file : list_downloads(juce::File::findFiles, log).value_or(juce::Array<juce::File>())) {
        if (!file.hasFileExtension("zip"))
            continue;

        if (file.getFileName().contains(PACK_ARCHIVE_MARK)) {
            if (!is_own_content(file, folders, log))
                ArchiveImport(file, folders, log, limits, delete_download).run();
        } else {
            log.write("searching for zipped packs - ignored " + file.getFileNameWithoutExtension());
        }
    }
}

} // namespace zent
