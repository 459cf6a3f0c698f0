#include "lanes/lane_src.h"

#include "storage/tree_reader.h"
#include "storage/whole_file.h"
#include "vocabulary/lane_ids.h"

#include <cstring>

namespace zent {
namespace {

juce::ValueTree to_tree(const LaneSrc& source, const juce::Identifier& type) {
    juce::ValueTree tree(type);
    source.write_tree(tree);
    return tree;
}

LaneSrc from_tree(const juce::ValueTree& tree, const juce::Identifier& type, bool& ok) {
    LaneSrc source;
    ok = tree.hasType(type);
    if (ok)
        source.read_tree(tree);
    return source;
}

} // namespace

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
    stream.readIntoMemoryBlock(bytes);
    return from_tree(zent::read_tree(bytes), type, ok);
}

LaneSrc LaneSrc::read_from_file(const juce::File& file, const juce::Identifier& type, bool& ok) {
    return from_tree(read_tree_file(file), type, ok);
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
    return bare;
}

bool same_bits(const juce::Array<float>& a, const juce::Array<float>& b) {
    return a.size() == b.size() &&
           (a.isEmpty() || std::memcmp(a.begin(), b.begin(), sizeof(float) * static_cast<size_t>(a.size())) == 0);
}

bool same_bits(const StereoSamples& a, const StereoSamples& b) {
    return &a == &b || (same_bits(a.left, b.left) && same_bits(a.right, b.right));
}

} // namespace zent
