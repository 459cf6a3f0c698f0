#include "patches/packs/file_moves.h"

#include "core/file_input.h"

namespace zent {

namespace fs = std::filesystem;

fs::path to_path(const juce::File& file) {
    const auto utf8 = file.getFullPathName().toStdString();
    return std::u8string(utf8.begin(), utf8.end());
}

juce::File to_file(const fs::path& path) {
    const auto utf8 = path.u8string();
    return juce::File(
        juce::String::fromUTF8(reinterpret_cast<const char*>(utf8.c_str()), static_cast<int>(utf8.size())));
}

juce::String path_key(const juce::File& file) {
    const auto path = file.getFullPathName();
    return juce::File::areFileNamesCaseSensitive() ? path : path.toLowerCase();
}

std::optional<bool> ignores_case(const juce::File& folder) {
    const auto folder_path = to_path(folder);
    std::error_code error;
    fs::path other_name; // Of the first entry with a letter, in the other case.
    for (fs::directory_iterator entries(folder_path, error), end; !error && entries != end && other_name.empty();
         entries.increment(error)) {
        const auto own = to_file(entries->path().filename()).getFileName();
        const auto other = own.toUpperCase() != own ? own.toUpperCase() : own.toLowerCase();
        if (other == own)
            continue;
        const auto utf8 = other.toStdString();
        other_name = std::u8string(utf8.begin(), utf8.end());
        std::error_code missing;
        if (!fs::exists(fs::symlink_status(folder_path / other_name, missing)))
            return false;
    }
    if (error || other_name.empty())
        return std::nullopt;
    // Found under the other name: the one entry by either name, unless an entry of its own is listed under it.
    for (fs::directory_iterator entries(folder_path, error), end; !error && entries != end; entries.increment(error))
        if (entries->path().filename() == other_name)
            return false;
    return error ? std::nullopt : std::optional(true);
}

bool rename_entry(const juce::File& from, const juce::File& to) {
    std::error_code error;
    fs::rename(to_path(from), to_path(to), error);
    return !error;
}

bool move_file(const juce::File& from, const juce::File& to) {
    std::error_code error;
    fs::rename(to_path(from), to_path(to), error);
    if (!error)
        return true;

    const auto part = to_path(to.getSiblingFile("." + to.getFileName() + ".part"));
    error.clear();
    const bool is_copied =
        copy_bytes(from, to_file(part)) && fs::file_size(part, error) == fs::file_size(to_path(from), error) && !error;
    if (is_copied)
        fs::rename(part, to_path(to), error);
    if (!is_copied || error) {
        fs::remove(part, error);
        return false;
    }
    return true;
}

bool copy_regular_file(const juce::File& from, const juce::File& to) {
    // JUCE's copy opens a pipe as a file, and waits on it. A stream writes the last part of a file as it closes it, and
    // does not say when that fails, as it does on a full disk: the size tells.
    const auto input = open_file_input(from);
    if (input == nullptr || !to.deleteFile())
        return false;
    {
        juce::FileOutputStream output(to);
        if (!output.openedOk() || output.writeFromInputStream(*input, -1) != input->getTotalLength())
            return false;
    }
    return to.getSize() == input->getTotalLength();
}

bool copy_bytes(const juce::File& from, const juce::File& to) {
    // The standard library's copy sets the mode first, and gives up when that fails.
    if (!copy_regular_file(from, to))
        return false;
    std::error_code error;
    const auto permissions = fs::status(to_path(from), error).permissions();
    if (!error)
        fs::permissions(to_path(to), permissions, error);
    return true;
}

bool is_writable(const juce::File& file) {
    std::error_code error;
    const auto permissions = fs::symlink_status(to_path(file), error).permissions();
    return !error && file.hasWriteAccess() && (permissions & fs::perms::owner_write) != fs::perms::none;
}

namespace {

juce::File nearest_folder(const juce::File& folder) {
    auto existing = folder;
    while (!existing.isDirectory() && existing != existing.getParentDirectory())
        existing = existing.getParentDirectory();
    return existing;
}

} // namespace

juce::int64 free_bytes_on_disk(const juce::File& folder) {
    return nearest_folder(folder).getBytesFreeOnVolume();
}

juce::int64 total_bytes_on_disk(const juce::File& folder) {
    return nearest_folder(folder).getVolumeTotalSize();
}

bool delete_folder(const juce::File& folder) {
    return folder.deleteRecursively(false);
}

bool delete_download_entry(const juce::File& download) {
    return download.isDirectory() ? delete_folder(download) : download.deleteFile();
}

} // namespace zent
