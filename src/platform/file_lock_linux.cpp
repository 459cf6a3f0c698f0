#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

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

FileLock::~FileLock() {
    if (handle != nullptr)
        close(static_cast<int>(reinterpret_cast<std::intptr_t>(handle) - 1));
}

} // namespace zent
