#include "platform/file_lock.h"

#include <windows.h>

namespace zent {

// Opened without sharing: no other opening succeeds while this one lasts, and the system closes it when the process
// dies.
FileLock::FileLock(const juce::File& file) {
    const auto opened = CreateFileW(file.getFullPathName().toWideCharPointer(), GENERIC_READ | GENERIC_WRITE, 0,
                                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened != INVALID_HANDLE_VALUE)
        handle = opened;
    else
        is_held_elsewhere = GetLastError() == ERROR_SHARING_VIOLATION;
}

// Opening is locking here, so the file is never seen unlocked.
FileLock::FileLock(const juce::File& file, const juce::File&) : FileLock(file) {}

FileLock::~FileLock() {
    if (handle != nullptr)
        CloseHandle(handle);
}

} // namespace zent
