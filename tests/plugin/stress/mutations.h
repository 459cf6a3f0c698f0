#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace zent {

/// The bytes with a few of them changed, dropped, moved or repeated, or cut short.
juce::MemoryBlock mutate_bytes(const juce::MemoryBlock& bytes, juce::Random& random);

/// As `mutate_bytes`, but also with pieces of XML and JSON put in, at times thousands of them.
juce::MemoryBlock mutate_text(const juce::MemoryBlock& text, juce::Random& random);

/// A stored tree. Damaged bytes seldom get past the reader, so half the results are well-formed trees with wrong
/// content: absurd values, wrong types, and missing, doubled or misplaced nodes.
juce::MemoryBlock mutate_tree(const juce::MemoryBlock& bytes, juce::Random& random);

/// Numbers the UUIDs in the order of their first use, so that the same seed gives the same bytes in every run.
juce::MemoryBlock with_counted_ids(const juce::MemoryBlock& bytes);

} // namespace zent
