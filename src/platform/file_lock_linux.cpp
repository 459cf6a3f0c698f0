#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>

namespace zent {

// A lock of flock's kind belongs to the open file, so that a second opening in the same process does not share it,
// and the system drops it when the process dies.
FileLock::FileLock(const juce::File& file) {
    const int descriptor = open(file.getFullPathName().toRawUTF8(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0)
        return;
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        is_held_elsewhere = errno == EWOULDBLOCK;
        close(descriptor);
        return;
    }
    // Kept one above the descriptor, so that descriptor 0 counts as held.
    handle = reinterpret_cast<void*>(static_cast<std::intptr_t>(descriptor) + 1);
}

// Between the opening and the lock, a file is free to anyone who opens it, so it gets its name only once it is locked.
// The name that a lock of flock's kind was taken under does not matter: the lock stays with the open file.
FileLock::FileLock(const juce::File& file, const juce::File& staging) {
    const auto staged = staging.getFullPathName().toRawUTF8();
    const int descriptor = open(staged, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0)
        return;
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        is_held_elsewhere = errno == EWOULDBLOCK;
        // Whoever holds it deletes it.
        if (!is_held_elsewhere)
            unlink(staged);
        close(descriptor);
        return;
    }
    // Fails where another holder found the staged file free before it was locked, and deleted it.
    if (rename(staged, file.getFullPathName().toRawUTF8()) != 0) {
        is_held_elsewhere = errno == ENOENT;
        if (!is_held_elsewhere)
            unlink(staged);
        close(descriptor);
        return;
    }
    handle = reinterpret_cast<void*>(static_cast<std::intptr_t>(descriptor) + 1);
}

FileLock::~FileLock() {
    if (handle != nullptr)
        close(static_cast<int>(reinterpret_cast<std::intptr_t>(handle) - 1));
}

} // namespace zent
