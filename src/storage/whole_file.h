#pragma once

#include <juce_data_structures/juce_data_structures.h>

// Writes that happen wholly or not at all. Any thread.

namespace zent {

/// What stopped a write, in the terms in which the user is told of it.
enum class WriteProblem {
    none,
    /// No file can be opened for writing: none is named, a folder, a pipe or a device has its name, it is
    /// write-protected, or no file can be made in its folder.
    no_access,
    /// Not all bytes reached the disk: it is full, or it failed.
    incomplete,
    /// The bytes were written, but could not take the file's place.
    not_replaced,
};

struct WriteOutcome {
    WriteProblem problem = WriteProblem::none;
    juce::String detail; ///< The system's own words, for the log.

    bool was_ok() const { return problem == WriteProblem::none; }
    juce::Result as_result() const { return was_ok() ? juce::Result::ok() : juce::Result::fail(detail); }
};

/// Writes a temporary file beside `file`, checks it and renames it. A failure keeps the old file and leaves nothing
/// behind. The folder must exist. A write-protected file is not replaced; a link stays, and its target is replaced.
/// Only a process that dies half-way leaves its temporary file behind; `is_write_temporary` knows its name.
[[nodiscard]] WriteOutcome write_file_wholly(const juce::File& file, const void* data, size_t num_bytes);
[[nodiscard]] juce::Result write_whole_file(const juce::File& file, const void* data, size_t num_bytes);
[[nodiscard]] juce::Result write_whole_file(const juce::File& file, const juce::MemoryBlock& bytes);

/// The text as UTF-8, with its line ends as they are.
[[nodiscard]] juce::Result write_text_file(const juce::File& file, const juce::String& text);

/// The tree in the binary form that `read_tree_file` reads. An invalid tree is a failure.
[[nodiscard]] juce::Result write_tree_file(const juce::File& file, const juce::ValueTree& tree);

/// Whether the file has the name of a temporary file that a write of this kind makes.
bool is_write_temporary(const juce::File& file);

} // namespace zent
