#pragma once

#include <juce_data_structures/juce_data_structures.h>

// Writes that happen wholly or not at all. Any thread.

namespace zent {

/// Writes a temporary file beside `file`, checks it and renames it. A failure keeps the old file and leaves nothing
/// behind. The folder must exist. A write-protected file is not replaced; a link stays, and its target is replaced.
[[nodiscard]] juce::Result write_whole_file(const juce::File& file, const void* data, size_t num_bytes);
[[nodiscard]] juce::Result write_whole_file(const juce::File& file, const juce::MemoryBlock& bytes);

/// The text as UTF-8, with its line ends as they are.
[[nodiscard]] juce::Result write_text_file(const juce::File& file, const juce::String& text);

/// The tree in the binary form that `read_tree_file` reads. An invalid tree is a failure.
[[nodiscard]] juce::Result write_tree_file(const juce::File& file, const juce::ValueTree& tree);

} // namespace zent
