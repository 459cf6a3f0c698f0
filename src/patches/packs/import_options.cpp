/*
 * Supplies the default disk calls of an import: measuring free space and deleting downloads
 * without following links.
 */
#include "patches/packs/import_options.h"

namespace zent {

juce::int64 free_bytes_on_disk(const juce::File& folder) {
    auto existing = folder;
    // A missing folder is measured at its nearest existing ancestor; the root is its own parent,
    // which ends the loop.
    while (!existing.isDirectory() && existing != existing.getParentDirectory())
        existing = existing.getParentDirectory();
    return existing.getBytesFreeOnVolume();
}

bool delete_folder(const juce::File& folder) {
    return folder.deleteRecursively(false);
}

bool delete_download_entry(const juce::File& download) {
    return download.isDirectory() ? delete_folder(download) : download.deleteFile();
}

} // namespace zent
