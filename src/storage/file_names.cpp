/*
 * Builds files from names and paths, compares paths, and makes names legal or unused. Text that
 * cannot become a file yields an empty one instead of an error, so callers have to check for it. A
 * new version of a name comes from splitting it around its last number and counting up until no
 * such file exists.
 */
#include "storage/file_names.h"

#include "platform/path_limits.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zent {
namespace {

constexpr const char* ILLEGAL_NAME_CHARACTERS = "\"#@,;:<>*^|?\\/";
constexpr int MAX_NAME_LENGTH = 40;
constexpr std::uint64_t FIRST_VERSION = 2;

/// A name without its extension, split around its version number.
struct VersionedName {
    juce::String before;
    std::uint64_t version;
    juce::String after;
};

VersionedName split_at_version(const juce::String& name) {
    constexpr const char* DIGITS = "0123456789";
    // For "Take 12b" the last digit ends at 7, which gives "Take ", "12" and "b". Without a digit
    // `end` is 0, and both strings are empty.
    const int end = name.lastIndexOfAnyOf(DIGITS) + 1;
    const auto before = name.substring(0, end).trimCharactersAtEnd(DIGITS);
    const auto digits = name.substring(before.length(), end).toStdString();

    // Read as signed and counted unsigned, so that counting up cannot overflow.
    std::int64_t version = 0;
    // Fails for a name without digits and for a number too large for 64 signed bits; both get a
    // new number behind the whole name.
    if (std::from_chars(digits.data(), digits.data() + digits.size(), version).ec != std::errc())
        return {name + " ", FIRST_VERSION, {}};
    return {before, static_cast<std::uint64_t>(version), name.substring(end)};
}

/// The names between separators; a doubled separator adds none.
std::vector<std::string_view> path_parts(std::string_view path) {
    const std::string separators{'/', static_cast<char>(juce::File::getSeparatorChar())};
    std::vector<std::string_view> parts;
    for (size_t start = 0; start < path.size();) {
        const auto end = std::min(path.find_first_of(separators, start), path.size());
        if (end > start)
            parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

bool same_part(std::string_view a, std::string_view b) {
    if (juce::File::areFileNamesCaseSensitive())
        return a == b;
    return juce::String::fromUTF8(a.data(), static_cast<int>(a.size()))
        .equalsIgnoreCase(juce::String::fromUTF8(b.data(), static_cast<int>(b.size())));
}

} // namespace

juce::File child_file(const juce::File& folder, const juce::String& name) {
    // Windows drops dots and blanks at the end of a name, so ".. " would be the parent there.
    const bool is_plain =
        !name.containsOnly(". ") && !name.containsChar('/') && !name.containsChar(juce::File::getSeparatorChar());
    // An empty name is not plain either, since it holds nothing other than dots and blanks.
    if (folder == juce::File() || !is_plain)
        return {};
    return juce::File::addTrailingSeparator(folder.getFullPathName()) + name;
}

juce::File file_from_path(const juce::String& path) {
    // JUCE leaves the "~name" of an unknown user as it is. Such a file lies in the host's working folder, and
    // `isAChildOf` recurses on it without end.
    const auto file = juce::File::isAbsolutePath(path) && !is_beyond_path_limit(path) ? juce::File(path) : juce::File();
    return file.getFullPathName().startsWithChar('~') ? juce::File() : file;
}

bool is_beyond_path_limit(const juce::String& path) {
    return path_size(path) > max_path_size();
}

bool lies_below(const juce::File& file, const juce::File& folder) {
    if (file == juce::File() || folder == juce::File())
        return false;
    // The parts are views into these strings, which therefore have to outlive them.
    const auto file_path = file.getFullPathName().toStdString();
    const auto folder_path = folder.getFullPathName().toStdString();
    const auto file_parts = path_parts(file_path);
    const auto folder_parts = path_parts(folder_path);
    // A folder does not lie below itself, and the size check also keeps the comparison within
    // `file_parts`. Whole parts are compared, so "/a/bc/d" is not below "/a/b".
    return folder_parts.size() < file_parts.size() &&
           std::equal(folder_parts.begin(), folder_parts.end(), file_parts.begin(), same_part);
}

bool same_path(const juce::String& a, const juce::String& b) {
    if (juce::File::isAbsolutePath(a) && juce::File::isAbsolutePath(b))
        return juce::File(a) == juce::File(b);
    return a == b;
}

bool contains_path(const juce::StringArray& paths, const juce::String& path) {
    return std::ranges::any_of(paths, [&](const juce::String& listed) { return same_path(listed, path); });
}

juce::File versionize_file(const juce::File& file) {
    // Split off first, so that the digit in "Kick.mp3" is not taken for a version: the first name
    // tried is "Kick 2.mp3".
    const auto extension = file.getFileExtension();
    auto name = split_at_version(file.getFileName().dropLastCharacters(extension.length()));
    // A number already in the name is tried first, so "Take 12" comes back as "Take 12" when that
    // is free. An empty candidate does not exist either, so the loop also ends when `child_file`
    // refuses the name.
    for (;; ++name.version) {
        const auto candidate =
            child_file(file.getParentDirectory(), name.before + juce::String(name.version) + name.after + extension);
        if (!candidate.exists())
            return candidate;
    }
}

juce::String make_legal_name(const juce::String& name, const juce::String& fallback) {
    // Removed characters do not count towards the limit. The trim comes last, so the result may be
    // shorter; the fallback is trimmed but not cleaned.
    const auto cleaned = name.removeCharacters(ILLEGAL_NAME_CHARACTERS).substring(0, MAX_NAME_LENGTH);
    return (cleaned.containsNonWhitespaceChars() ? cleaned : fallback).trim();
}

juce::StringArray audio_file_extensions() {
    return {".wav", ".aiff", ".aif", ".flac", ".ogg", ".mp3", ".wmf"};
}

bool is_audio_file(const juce::String& path) {
    return has_one_of_extensions(path, audio_file_extensions());
}

bool has_one_of_extensions(const juce::String& path, const juce::StringArray& extensions) {
    return std::ranges::any_of(extensions,
                               [&](const juce::String& extension) { return path.endsWithIgnoreCase(extension); });
}

} // namespace zent
