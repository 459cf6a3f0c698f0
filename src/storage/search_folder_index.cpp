/*
 * Maps the key at the end of a file name to the file's path. Adding a folder only records it and
 * marks the map as stale; `find` runs the scan that fills the map and otherwise answers from it.
 */
#include "storage/search_folder_index.h"

#include "storage/file_listing.h"
#include "storage/file_names.h"

namespace zent {
namespace {

constexpr int KEY_LENGTH = 32;

} // namespace

// Stored in lower case because `key_of_file` compares it with a lowered file name.
SearchFolderIndex::SearchFolderIndex(const juce::String& extension)
    : extension((extension.startsWithChar('.') ? extension : "." + extension).toLowerCase()) {}

void SearchFolderIndex::add_folder(const juce::String& path) {
    if (!has_folder(path))
        folders.add(path);
    changed = true;
}

bool SearchFolderIndex::has_folder(const juce::String& path) const {
    return contains_path(folders, path);
}

void SearchFolderIndex::clear_folders() {
    folders.clear();
}

juce::String SearchFolderIndex::key_of_file(const juce::File& file) const {
    const auto name = file.getFileName().toLowerCase();
    if (!name.endsWith(extension))
        return {};

    // A shorter name yields fewer than 32 characters, hence the length check.
    const auto key = name.dropLastCharacters(extension.length()).getLastCharacters(KEY_LENGTH);
    return key.length() == KEY_LENGTH && key.containsOnly("0123456789abcdef") ? key : juce::String();
}

void SearchFolderIndex::rescan() {
    cache.clear();
    for (const auto& file : list_all_folder_entries(folders))
        if (const auto key = key_of_file(file); key.isNotEmpty())
            cache.try_emplace(key, file.getFullPathName());
    changed = false;
}

juce::String SearchFolderIndex::lookup(const juce::String& key) const {
    const auto entry = cache.find(key);
    return entry != cache.end() ? entry->second : juce::String();
}

juce::String SearchFolderIndex::find(const juce::String& key) {
    // A key that no file has costs a full scan at each call, since misses are not remembered.
    if (changed || !file_from_path(lookup(key)).exists())
        rescan();
    return lookup(key);
}

} // namespace zent
