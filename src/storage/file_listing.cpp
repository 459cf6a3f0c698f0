/*
 * Lists what folders hold and narrows the lists down by name. The plain listings share one sorted
 * JUCE search, while the full folder tree is walked here, so that hidden folders are included and
 * link cycles end. The wildcard filters keep the order they are given, so a filtered listing stays
 * sorted.
 */
#include "storage/file_listing.h"

#include "storage/file_names.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace zent {
namespace {

juce::Array<juce::File> list_sorted(const juce::File& folder, int kinds, bool recursive) {
    if (!folder.isDirectory())
        return {};

    auto files = folder.findChildFiles(kinds | juce::File::ignoreHiddenFiles, recursive, "*",
                                       juce::File::FollowSymlinks::noCycles);
    sort_by_path(files);
    return files;
}

/// `ancestors` are the folders above this one in the walk, with their links resolved.
void add_folder_tree(const juce::File& folder, std::vector<std::filesystem::path>& ancestors,
                     juce::Array<juce::File>& found) {
    const auto path = folder.getFullPathName().toStdString();
    std::error_code error;
    // The path is UTF-8, and the char8_t string makes the filesystem library read it as such on
    // Windows too.
    auto real_path = std::filesystem::canonical(std::u8string(path.begin(), path.end()), error);
    // Only the current branch counts: a link inside "a" that leads back to "a" resolves to an
    // ancestor and ends the walk there, while two links to one folder elsewhere are both listed. A
    // folder that cannot be resolved is left out with all below it.
    if (error || std::ranges::find(ancestors, real_path) != ancestors.end())
        return;

    found.add(folder);
    ancestors.push_back(std::move(real_path));
    for (const auto& child : folder.findChildFiles(juce::File::findDirectories, false))
        add_folder_tree(child, ancestors, found);
    // Taken off again so that the next sibling is checked against its own ancestors only.
    ancestors.pop_back();
}

} // namespace

void sort_by_path(juce::Array<juce::File>& files) {
    std::sort(files.begin(), files.end(), [](const juce::File& a, const juce::File& b) {
        const int order = a.getFullPathName().compareIgnoreCase(b.getFullPathName());
        // Paths that differ only in case compare as equal above; where the system tells them
        // apart, the order of the files themselves still gives them a fixed place.
        return order != 0 ? order < 0 : a < b;
    });
}

juce::Array<juce::File> list_folder_tree(const juce::File& folder) {
    juce::Array<juce::File> found;
    std::vector<std::filesystem::path> ancestors;
    if (folder.isDirectory())
        add_folder_tree(folder, ancestors, found);
    sort_by_path(found);
    return found;
}

juce::Array<juce::File> list_files(const juce::File& folder, bool recursive) {
    return list_sorted(folder, juce::File::findFiles, recursive);
}

juce::Array<juce::File> list_dirs(const juce::File& folder) {
    return list_sorted(folder, juce::File::findDirectories, false);
}

bool matches_wildcard(const juce::String& path, const juce::String& pattern) {
    // "*.*" needs its own case, as dropping the star would leave ".*" to be matched literally.
    // "*.wav" becomes ".wav" and matches "Kick.WAV".
    return pattern == "*.*" || path.endsWithIgnoreCase(pattern.startsWithChar('*') ? pattern.substring(1) : pattern);
}

juce::Array<juce::File> filter_by_wildcards(const juce::Array<juce::File>& files, const juce::StringArray& patterns) {
    juce::Array<juce::File> matching;
    for (const auto& file : files) {
        const auto matches = [&](const auto& pattern) { return matches_wildcard(file.getFullPathName(), pattern); };
        if (patterns.isEmpty() || std::ranges::any_of(patterns, matches))
            matching.add(file);
    }
    return matching;
}

juce::Array<juce::File> filter_by_wildcard(const juce::Array<juce::File>& files, const juce::String& pattern) {
    return filter_by_wildcards(files, juce::StringArray(pattern));
}

juce::Array<juce::File> list_matching_files(const juce::File& folder, bool recursive,
                                            const juce::StringArray& patterns) {
    return filter_by_wildcards(list_files(folder, recursive), patterns);
}

juce::Array<juce::File> list_folder_entries(const juce::StringArray& folders,
                                            const std::function<bool(const juce::File&)>& accept) {
    juce::Array<juce::File> entries;
    // A path that is not absolute becomes an empty file, which is no directory, so it is passed
    // over.
    for (const auto& path : folders)
        if (const auto folder = file_from_path(path); folder.isDirectory())
            for (const auto& entry : folder.findChildFiles(juce::File::findFilesAndDirectories, false))
                if (accept(entry))
                    entries.add(entry);
    return entries;
}

juce::Array<juce::File> list_all_folder_entries(const juce::StringArray& folders) {
    return list_folder_entries(folders, [](const juce::File&) { return true; });
}

} // namespace zent
