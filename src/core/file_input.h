#pragma once

#include <juce_core/juce_core.h>

#include <limits>
#include <memory>
#include <optional>

// Every file that Tarvo reads from its data folder or from the user's folders is opened here. Only a regular file is
// read, and only up to a size that its caller gives: a pipe, a device or a file of that name that has grown beyond all
// reason is passed over, with a line in the log that names it. A missing file is passed over silently. Any thread but
// the audio thread.

namespace zent {

inline constexpr juce::int64 NO_SIZE_LIMIT = std::numeric_limits<juce::int64>::max();

/// Reads the file from its start. Null when it was passed over or could not be opened.
std::unique_ptr<juce::InputStream> open_file_input(const juce::File& file, juce::int64 max_bytes = NO_SIZE_LIMIT);

/// The whole file; nothing when it was passed over, could not be opened or not be read to its end, or grew beyond
/// `max_bytes` while it was read.
std::optional<juce::MemoryBlock> read_file_bytes(const juce::File& file, juce::int64 max_bytes);

/// The whole file as text, read as `juce::File::loadFileAsString` reads it.
std::optional<juce::String> read_file_text(const juce::File& file, juce::int64 max_bytes);

} // namespace zent
