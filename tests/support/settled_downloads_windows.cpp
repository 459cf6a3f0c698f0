#include "support/settled_downloads.h"

#include <windows.h>

// JUCE opens a folder as a file to set its times, which fails.
bool zent::set_modification_time(const juce::File& entry, juce::Time time) {
    const auto handle = CreateFileW(entry.getFullPathName().toWideCharPointer(), FILE_WRITE_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    // In the 100 ns since 1601 of a file's times.
    const auto ticks = static_cast<ULONGLONG>(time.toMilliseconds() + 11'644'473'600'000LL) * 10'000;
    FILETIME written{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    const bool is_set = SetFileTime(handle, nullptr, nullptr, &written) != 0;
    CloseHandle(handle);
    return is_set;
}
