#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// What a path names, asked of the system without opening it for reading. JUCE tells files from folders only, and
// counts a pipe or a device as a file, which a read may then wait on for good or never come to the end of. Any thread.

namespace zent {

enum class FileKind {
    MISSING,
    REGULAR_FILE,
    FOLDER,
    OTHER, ///< A pipe, a socket or a device.
};

/// Through links. Never waits on a pipe.
FileKind file_kind(const juce::File& file);

inline bool is_regular_file(const juce::File& file) {
    return file_kind(file) == FileKind::REGULAR_FILE;
}

/// What changes whenever a file's content may have: JUCE's times have whole seconds only, in which a download can be
/// replaced by another of the same size. The times are in the system's own units and epoch.
struct FileStamp {
    juce::int64 num_bytes;
    juce::int64 modified;
    juce::int64 changed; ///< Its content, name or attributes; no program can set this back.
    juce::int64 id;      ///< Of the file on its disk.

    bool operator==(const FileStamp&) const = default;
};

/// Through links. Nothing when the file is missing or cannot be asked.
std::optional<FileStamp> file_stamp(const juce::File& file);

/// The seconds from one of a stamp's times to now, by the system's clock; negative for a time to come.
double seconds_since(juce::int64 stamp_time);

/// Whether this process, as the user it runs for, may now add and remove entries in the folder: false also on a disk
/// that is mounted read-only. Through links.
bool may_write_in(const juce::File& folder);

/// Whether this process, as the user it runs for, may now read the file. Through links.
bool may_read(const juce::File& file);

/// What changes when a place that kept an install out may no longer do so: the disk it lies on and its number there,
/// its owner and permissions, and whether this process may read and write it now.
struct PlaceStamp {
    juce::int64 disk;
    juce::int64 id;
    juce::int64 owner_and_mode;
    juce::int64 access; ///< 1 when it may be read, 2 when it may be written, both added.

    bool operator==(const PlaceStamp&) const = default;
};

/// Through links. Nothing when the place is missing or cannot be asked.
std::optional<PlaceStamp> place_stamp(const juce::File& place);

/// The number of the disk on which an existing file or folder lies. Nothing when it cannot be asked.
std::optional<juce::int64> disk_of(const juce::File& existing);

/// Whether the two lie on one disk, so that a rename can take an entry from one's folder into the other's. A path that
/// does not exist counts as its nearest existing folder. True when it cannot be told.
bool on_same_disk(const juce::File& a, const juce::File& b);

} // namespace zent
