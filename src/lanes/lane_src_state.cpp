/*
 * Creates the default records of all lanes and converts a whole state to and from a tree that
 * holds each record in one property.
 */
#include "lanes/lane_src_state.h"

#include "lanes/record_fields.h"
#include "vocabulary/product.h"

namespace zent {

LaneSrcState::LaneSrcState() {
    for_each_field(*this, []<class Record>(LaneRecords<Record>& records, const juce::Identifier&) {
        // Each lane needs an object of its own, since `LaneSrcStateInVT` tells records apart by
        // address.
        for (int lane = 0; lane < NUM_LANES; ++lane)
            records.add(std::make_shared<Record>());
    });
}

// Key "abc" and lane 3 give "abc_3"; `LaneSrcStateManager` reads the lane back from behind the
// last underscore.
juce::Identifier lane_property(const juce::Identifier& key, int lane) {
    return key.toString() + "_" + juce::String(lane);
}

juce::ValueTree lane_src_state_to_vt(const LaneSrcState& state, const juce::Identifier& type) {
    juce::ValueTree tree(type);
    for_each_field(state, [&](const auto& records, const auto& key) { write_array_to_vt(tree, records, key); });
    return tree;
}

LaneSrcState lane_src_state_from_vt(const juce::ValueTree& tree) {
    LaneSrcState state;
    for_each_field(state, [&](auto& records, const auto& key) { read_array_from_vt(tree, records, key); });
    return state;
}

} // namespace zent
