#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// What folders hold. A missing folder holds nothing. Any thread.

namespace zent {

/// The files that are not hidden, sorted by path ignoring case. Cycles of links are not followed.
juce::Array<juce::File> list_files(const juce::File& folder, bool recursive);

/// The direct sub-folders that are not hidden, sorted by path ignoring case.
juce::Array<juce::File> list_dirs(const juce::File& folder);

/// The folder itself, then its sub-folders at any depth, hidden ones included, sorted by path ignoring case. A link to
/// a folder that it lies in is left out.
juce::Array<juce::File> list_folder_tree(const juce::File& folder);

/// Ignores letter case.
void sort_by_path(juce::Array<juce::File>& files);

/// "*.*" matches everything. Any other pattern is an ending, with an optional "*" before it; letter case is ignored.
bool matches_wildcard(const juce::String& path, const juce::String& pattern);

/// The files that match one of the patterns; all of them when there is no pattern.
juce::Array<juce::File> filter_by_wildcards(const juce::Array<juce::File>& files, const juce::StringArray& patterns);
juce::Array<juce::File> filter_by_wildcard(const juce::Array<juce::File>& files, const juce::String& pattern);

/// `list_files`, filtered by the patterns.
juce::Array<juce::File> list_matching_files(const juce::File& folder, bool recursive,
                                            const juce::StringArray& patterns);

/// The accepted files and folders directly inside each of the folders in turn, hidden ones included, unsorted.
juce::Array<juce::File> list_folder_entries(const juce::StringArray& folders,
                                            const std::function<bool(const juce::File&)>& accept);
juce::Array<juce::File> list_all_folder_entries(const juce::StringArray& folders);

} // namespace zent
