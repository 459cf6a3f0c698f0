#pragma once

#include <juce_core/juce_core.h>

// Getting what was written to a file onto its disk, past the system's caches. Any thread.

namespace zent {

/// Waits until the file's bytes and size lie on its disk. False when they could not be put there, as when the disk
/// failed the write.
bool sync_file(const juce::File& file);

} // namespace zent
