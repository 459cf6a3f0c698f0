#pragma once

#include <juce_core/juce_core.h>

#include <filesystem>
#include <optional>

// The file operations of an install that JUCE does not offer: renames that fail rather than replace a folder, moves
// that give the place a file whole or not at all, deletes that follow no link, and the free space of a disk.

namespace zent {

std::filesystem::path to_path(const juce::File& file);
juce::File to_file(const std::filesystem::path& path);

/// The path as this system compares names.
juce::String path_key(const juce::File& file);

/// Whether the disk finds the entries of this folder under their names in other letter case, as FAT and exFAT do.
/// Nothing when that cannot be told, as when no entry in it has a letter in its name.
std::optional<bool> ignores_case(const juce::File& folder);

/// One step: the target must not exist.
bool rename_entry(const juce::File& from, const juce::File& to);

/// Over a file of the same name. Onto another disk the file is copied beside its place first, so that the place gets
/// it whole or not at all.
bool move_file(const juce::File& from, const juce::File& to);

/// Writes the bytes of a regular file to `to`, through `open_file_input`. False when it is none, or the bytes could not
/// all be written.
bool copy_regular_file(const juce::File& from, const juce::File& to);

/// Writes the file's bytes to `to` as `copy_regular_file` does, and gives it the file's permissions where the disk
/// keeps them: a FAT disk keeps none, and refuses to be given them. False when the bytes could not all be written.
bool copy_bytes(const juce::File& from, const juce::File& to);

/// Whether the entry may be changed. A file or folder that its owner may not write counts as the user's wish to keep
/// it, also for a program that could.
bool is_writable(const juce::File& file);

/// Free bytes on the disk of a folder, which need not exist yet; 0 when that cannot be told.
juce::int64 free_bytes_on_disk(const juce::File& folder);

/// The size of the disk of a folder, which need not exist yet; 0 when that cannot be told.
juce::int64 total_bytes_on_disk(const juce::File& folder);

/// A folder and all in it, through no link.
bool delete_folder(const juce::File& folder);

/// An installed download: a folder with all in it, or an archive.
bool delete_download_entry(const juce::File& download);

} // namespace zent
