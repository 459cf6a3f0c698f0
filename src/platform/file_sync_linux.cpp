/*
 * Flushes a file through a descriptor of its own.
 */
#include "platform/file_sync.h"

#include <fcntl.h>
#include <unistd.h>

bool zent::sync_file(const juce::File& file) {
    const int descriptor = ::open(file.getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0)
        return false;
    const bool is_synced = ::fsync(descriptor) == 0;
    // Closing stands first, so that it happens after a failed flush too.
    return ::close(descriptor) == 0 && is_synced;
}
