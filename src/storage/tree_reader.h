#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <optional>
#include <span>
#include <string_view>
#include <vector>

// Reads what `juce::ValueTree::writeToStream` wrote. Every tree from disk or from the host comes through here, because
// JUCE's own reader trusts counts, recurses without limit and returns half a tree from half a file. Any thread.

namespace zent {

/// How deep nodes, and arrays within a property, may be nested. Tarvo's own trees need a handful of levels.
inline constexpr int MAX_TREE_DEPTH = 64;

/// The whole tree, or an invalid one when the bytes are damaged or cut. Bytes after the tree are ignored. A number that
/// is NaN is read as infinity.
juce::ValueTree read_tree(const void* data, size_t num_bytes);
juce::ValueTree read_tree(const juce::MemoryBlock& bytes);

/// The bytes of a binary property, within the data that was read.
using BinaryView = std::optional<std::string_view>;

/// As `read_tree`, but a binary property of the top node that is named in `names` stays out of the tree: `views[i]`
/// then holds the bytes of `names[i]` within `data`, so that a caller copies many megabytes once into its own storage
/// rather than a second time out of the tree. A name whose value is not binary is in the tree as usual, and its view
/// empty; where a name is given twice, the last value counts, as in the tree. The views last as long as `data`.
juce::ValueTree read_tree(const void* data, size_t num_bytes, std::span<const juce::Identifier> names,
                          std::vector<BinaryView>& views);

/// Six lanes of the longest sound, with all that a patch holds besides, fit several times over.
inline constexpr juce::int64 MAX_TREE_FILE_BYTES = juce::int64(1) << 30;

/// Also invalid when the file cannot be read, or is passed over by `open_file_input`, as one larger than
/// `MAX_TREE_FILE_BYTES` is.
juce::ValueTree read_tree_file(const juce::File& file);

} // namespace zent
