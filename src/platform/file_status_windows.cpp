/*
 * Answers the questions about paths from the system's file information, read through a short-lived
 * handle that asks for no access to the content. The handle closes itself at the end of each
 * function, so the early returns need no cleanup. Disk numbers, file numbers and times come from
 * that handle, while the access checks go by path through JUCE. Times stay in the system's own
 * units until the seconds are worked out.
 */
#include "platform/file_status.h"

#include <windows.h>

namespace zent {
namespace {

/// Opened without access, which reads nothing and waits on nothing, so that a link is followed to what it names.
class Handle {
public:
    // Sharing everything keeps this opening from blocking others that read, write or delete
    // meanwhile. The backup flag is what lets a folder be opened at all.
    explicit Handle(const juce::File& file)
        : handle(CreateFileW(file.getFullPathName().toWideCharPointer(), 0,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                             FILE_FLAG_BACKUP_SEMANTICS, nullptr)) {}
    ~Handle() {
        if (is_open())
            CloseHandle(handle);
    }
    // A copy would close the same handle twice.
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    bool is_open() const { return handle != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle; }

private:
    const HANDLE handle;
};

// Widened before the shift, since a DWORD has only 32 bits to shift within. High 1 and low 5 give
// 4'294'967'301.
juce::int64 joined(DWORD high, DWORD low) {
    return static_cast<juce::int64>((static_cast<std::uint64_t>(high) << 32) | low);
}

} // namespace

bool may_write_in(const juce::File& folder) {
    return folder.isDirectory() && folder.hasWriteAccess();
}

bool may_read(const juce::File& file) {
    return file.hasReadAccess();
}

std::optional<PlaceStamp> place_stamp(const juce::File& place) {
    if (place == juce::File())
        return std::nullopt;
    const Handle handle(place);
    BY_HANDLE_FILE_INFORMATION information{};
    if (!handle.is_open() || GetFileInformationByHandle(handle.get(), &information) == 0)
        return std::nullopt;
    // The attribute bits stand in the field for owner and mode here. A place that may be read and
    // written gets access 3.
    return PlaceStamp{static_cast<juce::int64>(information.dwVolumeSerialNumber),
                      joined(information.nFileIndexHigh, information.nFileIndexLow),
                      static_cast<juce::int64>(information.dwFileAttributes),
                      (may_read(place) ? 1 : 0) + (place.hasWriteAccess() ? 2 : 0)};
}

std::optional<juce::int64> disk_of(const juce::File& existing) {
    const Handle handle(existing);
    BY_HANDLE_FILE_INFORMATION information{};
    if (!handle.is_open() || GetFileInformationByHandle(handle.get(), &information) == 0)
        return std::nullopt;
    return static_cast<juce::int64>(information.dwVolumeSerialNumber);
}

FileKind file_kind(const juce::File& file) {
    if (file == juce::File())
        return FileKind::MISSING;
    const Handle handle(file);
    if (!handle.is_open()) {
        // Held by another program, say: a later read of it fails on its own.
        const DWORD attributes = GetFileAttributesW(file.getFullPathName().toWideCharPointer());
        if (attributes == INVALID_FILE_ATTRIBUTES)
            return FileKind::MISSING;
        if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0)
            return FileKind::OTHER;
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FileKind::FOLDER : FileKind::REGULAR_FILE;
    }

    BY_HANDLE_FILE_INFORMATION information{};
    // The type is asked first, as a pipe or a console has no file information to give. A failed
    // query counts as something other than a file.
    if (GetFileType(handle.get()) != FILE_TYPE_DISK || GetFileInformationByHandle(handle.get(), &information) == 0 ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) != 0)
        return FileKind::OTHER;
    return (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FileKind::FOLDER : FileKind::REGULAR_FILE;
}

std::optional<FileStamp> file_stamp(const juce::File& file) {
    if (file == juce::File())
        return std::nullopt;
    const Handle handle(file);
    BY_HANDLE_FILE_INFORMATION information{};
    // The change time is missing from the handle information, so it takes a second query; if
    // either fails, there is no stamp.
    FILE_BASIC_INFO times{};
    if (!handle.is_open() || GetFileInformationByHandle(handle.get(), &information) == 0 ||
        GetFileInformationByHandleEx(handle.get(), FileBasicInfo, &times, sizeof(times)) == 0)
        return std::nullopt;
    return FileStamp{joined(information.nFileSizeHigh, information.nFileSizeLow),
                     joined(information.ftLastWriteTime.dwHighDateTime, information.ftLastWriteTime.dwLowDateTime),
                     times.ChangeTime.QuadPart, joined(information.nFileIndexHigh, information.nFileIndexLow)};
}

double seconds_since(juce::int64 stamp_time) {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    // In the 100 ns since 1601 of a file's times.
    return static_cast<double>(joined(now.dwHighDateTime, now.dwLowDateTime) - stamp_time) / 1e7;
}

} // namespace zent
