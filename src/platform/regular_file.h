#pragma once

#include "platform/file_status.h"

#include <juce_core/juce_core.h>

#include <memory>

// Opens a file for reading only when it is a regular file. JUCE's streams open a pipe as a file, and then wait until
// something writes to it, and read a device such as /dev/zero without end. The kind is asked first of the path, so that
// no device is opened at all, and then of the opened file itself, so that nothing put in the file's place meanwhile is
// read. Any thread.

namespace zent {

struct OpenedFile {
    /// Null unless the file is a regular file that could be opened. Reads it from the start.
    std::unique_ptr<juce::InputStream> stream;
    /// What the path named: a regular file also when it could not be opened, as for want of permission.
    FileKind kind = FileKind::MISSING;
};

/// Through links. Never waits on a pipe or a device.
OpenedFile open_regular_file(const juce::File& file);

} // namespace zent
