/*
 * Stores a lane source as a typed value tree, reads it back, and compares samples. Both writers
 * build the same tree, and both readers hand the complete bytes to one function that checks the
 * type before it fills in a source. `load_lane_src` also rebuilds the activation's table, which
 * direct callers of the readers have to do themselves.
 */
#include "lanes/lane_src.h"

#include "core/file_input.h"
#include "storage/whole_file.h"
#include "vocabulary/lane_ids.h"

#include <cstring>
#include <new>
#include <vector>

namespace zent {
namespace {

juce::ValueTree to_tree(const LaneSrc& source, const juce::Identifier& type) {
    juce::ValueTree tree(type);
    source.write_tree(tree);
    return tree;
}

/// The samples go from the bytes into their arrays in one copy, where a tree would hold a second one on the way.
LaneSrc from_bytes(const void* data, size_t num_bytes, const juce::Identifier& type, bool& ok) {
    LaneSrc source;
    // The views refer to `data`, which must stay alive until the samples are copied below.
    std::vector<BinaryView> sample_bytes;
    const auto tree = read_tree(data, num_bytes, LaneSrc::sample_keys(), sample_bytes);
    // An invalid tree has no type, so unreadable data fails here too and the source keeps its
    // defaults.
    ok = tree.hasType(type);
    if (ok)
        source.read_tree_with_samples(tree, sample_bytes);
    return source;
}

} // namespace

// Relies on `desc` being declared, and so initialised, before `samples`.
LaneSrc::LaneSrc() : samples({}, {}, desc.origin_sample_rate) {}

LaneSrc::LaneSrc(LaneSrcDesc description, StereoSamples source_samples, Activation activation)
    : desc(std::move(description)), samples(std::move(source_samples)), org_act(std::move(activation)) {}

bool LaneSrc::save_in_dir(const juce::File& folder) const {
    return save_to_file(desc.get_file_in_dir(folder));
}

bool LaneSrc::save_to_file(const juce::File& file) const {
    return file != juce::File() && write_to_file(file, *this, ids::LANE_SRC_FORMAT);
}

void LaneSrc::write_to_stream(juce::OutputStream& stream, const LaneSrc& source, const juce::Identifier& type) {
    to_tree(source, type).writeToStream(stream);
}

bool LaneSrc::write_to_file(const juce::File& file, const LaneSrc& source, const juce::Identifier& type) {
    return write_tree_file(file, to_tree(source, type)).wasOk();
}

LaneSrc LaneSrc::read_from_stream(juce::InputStream& stream, const juce::Identifier& type, bool& ok) {
    juce::MemoryBlock bytes;
    // Takes everything up to the stream's end, so nothing else can follow the source in it.
    stream.readIntoMemoryBlock(bytes);
    return from_bytes(bytes.getData(), bytes.getSize(), type, ok);
}

LaneSrc LaneSrc::read_from_file(const juce::File& file, const juce::Identifier& type, bool& ok) {
    ok = false;
    try {
        if (const auto bytes = read_file_bytes(file, MAX_TREE_FILE_BYTES))
            return from_bytes(bytes->getData(), bytes->getSize(), type, ok);
    } catch (const std::bad_alloc&) {
        // Needed because `from_bytes` sets `ok` before it copies the samples, and that copy can
        // run out of memory.
        ok = false;
    }
    return {};
}

std::shared_ptr<LaneSrc> load_lane_src(const juce::File& file) {
    bool ok = false;
    auto source = std::make_shared<LaneSrc>(LaneSrc::read_from_file(file, ids::LANE_SRC_FORMAT, ok));
    source->org_act.update_lookup();
    return ok ? source : nullptr;
}

std::shared_ptr<LaneSrc> make_lane_src_with_desc(const LaneSrc& source) {
    auto bare = std::make_shared<LaneSrc>();
    bare->desc = source.desc;
    // If the description has an identifier, the result counts as incomplete.
    return bare;
}

bool same_bits(const juce::Array<float>& a, const juce::Array<float>& b) {
    // 0.0 and -0.0 differ here. Empty arrays are settled first, as their pointers may be null,
    // which memcmp does not allow.
    return a.size() == b.size() &&
           (a.isEmpty() || std::memcmp(a.begin(), b.begin(), sizeof(float) * static_cast<size_t>(a.size())) == 0);
}

bool same_bits(const StereoSamples& a, const StereoSamples& b) {
    // A source shared by both sides is equal without reading a sample.
    return &a == &b || (same_bits(a.left, b.left) && same_bits(a.right, b.right));
}

} // namespace zent
