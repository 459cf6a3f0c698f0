/*
 * Sets the modification time with `utimensat`, which leaves the access time alone and acts on a
 * link instead of its target.
 */
#include "support/settled_downloads.h"

#include <fcntl.h>
#include <sys/stat.h>

bool zent::set_modification_time(const juce::File& entry, juce::Time time) {
    const auto milliseconds = time.toMilliseconds();
    const timespec times[2] = {{0, UTIME_OMIT}, {milliseconds / 1000, (milliseconds % 1000) * 1'000'000}};
    return utimensat(AT_FDCWD, entry.getFullPathName().toRawUTF8(), times, AT_SYMLINK_NOFOLLOW) == 0;
}
