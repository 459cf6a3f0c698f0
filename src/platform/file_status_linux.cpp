/*
 * Answers what a path names, when it last changed and what this process may do with it, by stat
 * and faccessat, which do not open the file. The questions answered by stat go through one helper,
 * which gives nothing on failure; each caller turns that into its own answer. Nothing is kept
 * between calls, so two answers about one path may describe different moments.
 */
#include "platform/file_status.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace zent {
namespace {

std::optional<struct stat> status_of(const juce::File& file) {
    struct stat status {};
    if (file == juce::File() || stat(file.getFullPathName().toRawUTF8(), &status) != 0)
        return std::nullopt;
    return status;
}

// 2 s and 5 ns become 2'000'000'005.
juce::int64 nanoseconds(const timespec& time) {
    return static_cast<juce::int64>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

/// Asked for the user whose files this process writes, which a thread may have set apart from the others.
bool may(const juce::File& file, int access_mode) {
    return file != juce::File() &&
           faccessat(AT_FDCWD, file.getFullPathName().toRawUTF8(), access_mode, AT_EACCESS) == 0;
}

} // namespace

bool may_write_in(const juce::File& folder) {
    // Changing a folder's entries takes search permission on it as well as write permission.
    return may(folder, W_OK | X_OK);
}

bool may_read(const juce::File& file) {
    return may(file, R_OK);
}

std::optional<PlaceStamp> place_stamp(const juce::File& place) {
    const auto status = status_of(place);
    if (!status)
        return std::nullopt;
    // The owner sits above the mode's 32 bits, so neither can alter the other.
    return PlaceStamp{static_cast<juce::int64>(status->st_dev), static_cast<juce::int64>(status->st_ino),
                      (static_cast<juce::int64>(status->st_uid) << 32) | static_cast<juce::int64>(status->st_mode),
                      (may(place, R_OK) ? 1 : 0) + (may(place, W_OK) ? 2 : 0)};
}

std::optional<juce::int64> disk_of(const juce::File& existing) {
    const auto status = status_of(existing);
    return status ? std::optional(static_cast<juce::int64>(status->st_dev)) : std::nullopt;
}

FileKind file_kind(const juce::File& file) {
    const auto status = status_of(file);
    // Any failure of stat ends here, also a folder above that may not be searched.
    if (!status)
        return FileKind::MISSING;
    if (S_ISREG(status->st_mode))
        return FileKind::REGULAR_FILE;
    return S_ISDIR(status->st_mode) ? FileKind::FOLDER : FileKind::OTHER;
}

std::optional<FileStamp> file_stamp(const juce::File& file) {
    const auto status = status_of(file);
    if (!status)
        return std::nullopt;
    return FileStamp{static_cast<juce::int64>(status->st_size), nanoseconds(status->st_mtim),
                     nanoseconds(status->st_ctim), static_cast<juce::int64>(status->st_ino)};
}

double seconds_since(juce::int64 stamp_time) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<double>(nanoseconds(now) - stamp_time) / 1e9;
}

} // namespace zent
