#include "patches/packs/pack_import.h"

#include "patches/content_folders.h"
#include "patches/packs/checked_zip.h"
#include "patches/packs/pack_folders.h"
#include "patches/packs/pack_staging.h"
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

/// Installs the packs of one archive.
class ArchiveImport {
public:
    ArchiveImport(const juce::File& archive, ContentFolders& folders, const Logging& log)
        : archive(archive), path(archive.getFullPathName()), folders(folders), log(log), zip(archive) {}

    void run() {
        if (!zip.is_readable())
            return log.error("Could not read zipped pack " + path + " - the archive is damaged");

        find_packs();
        if (first_pack() == nullptr || !stage_entries() || !install_packs())
            return;

        if (!has_refused)
            log.write((archive.deleteFile() ? "Deleted zipped pack from downloads folder "
                                            : "Could not delete zipped pack from downloads folder ") +
                      path);
        for (const auto& pack : packs)
            if (pack.folder != juce::File() && !pack.is_registered)
                folders.register_pack(pack.folder);
        folders.update_lane_src_dirs(); // An update may have brought a pack's first lane sources.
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

    bool stage_entries() {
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
                has_refused = true;
                continue;
            }

            if (!entry.endsWithChar('/')) {
                item.staged = staging.next_file();
                if (!zip.extract(index, item.staged)) {
                    log.error("Could not extract " + entry + " from " + path);
                    return false;
                }
            }
            pack->items.push_back(std::move(item));
        }
        return true;
    }

    bool install_packs() {
        for (const auto& pack : packs) {
            if (pack.folder == juce::File())
                continue;
            if (!pack.is_registered && make_pack_dir(pack.name, log) == juce::File())
                return false;

            const auto target = pack.folder.getFullPathName();
            if (!install_items(pack.items, pack.folder)) {
                log.error("Could not copy pack content from " + path + " to " + target);
                return false;
            }
            log.write(pack.is_registered ? "Updated pack " + pack.name + " at " + target
                                         : "Unzipped pack content to " + target);
        }
        return true;
    }

    const juce::File archive;
    const juce::String path;
    ContentFolders& folders;
    const Logging& log;
    CheckedZip zip;
    PackStaging staging;
    std::vector<ZippedPack> packs;
    juce::StringArray links; ///< Each with a slash at its end.
    bool has_refused = false;
};

} // namespace

void import_zipped_packs(ContentFolders& folders, const Logging& log) {
    for (const auto& file : list_downloads(juce::File::findFiles, log).value_or(juce::Array<juce::File>())) {
        if (!file.hasFileExtension("zip"))
            continue;

        if (file.getFileName().contains(PACK_ARCHIVE_MARK))
            ArchiveImport(file, folders, log).run();
        else
            log.write("searching for zipped packs - ignored " + file.getFileNameWithoutExtension());
    }
}

} // namespace zent
