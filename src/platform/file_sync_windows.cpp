/*
 * Flushes a file through a handle of its own.
 */
#include "platform/file_sync.h"

#include <windows.h>

bool zent::sync_file(const juce::File& file) {
    // The flush needs write access, even though nothing is written here.
    const auto handle = CreateFileW(file.getFullPathName().toWideCharPointer(), GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    const bool is_synced = FlushFileBuffers(handle) != 0;
    // Closing stands first, so a failed flush leaks no handle.
    return CloseHandle(handle) != 0 && is_synced;
}
