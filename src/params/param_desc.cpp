/*
 * Gathers the descriptor tables into one list sorted by id, which get_param_desc() then searches
 * by bisection.
 */
#include "params/param_desc.h"

#include "params/descriptors/tables.h"
#include "params/param_range.h"

#include <algorithm>

namespace zent {

juce::NormalisableRange<float> ParamDesc::make_range() const {
    // The centre must lie strictly between min and max, since the skew is computed from the
    // logarithm of its proportion.
    return make_param_range(min, max, centre);
}

float ParamDesc::default_value() const {
    return make_range().convertFrom0to1(default01);
}

const std::vector<ParamDesc>& ParamDescRegistry::all() {
    static const auto sorted = [] {
        std::vector<ParamDesc> descs;
        descriptors::add_global_table(descs);
        descriptors::add_lane_table(descs);
        descriptors::add_effect_table(descs);
        descriptors::add_source_table(descs);
        // The search below relies on this same ordering. Ids must be unique, as std::sort leaves
        // the order of equal ones open.
        std::sort(descs.begin(), descs.end(), [](const ParamDesc& a, const ParamDesc& b) { return a.id < b.id; });
        return descs;
    }();
    return sorted;
}

const ParamDesc& get_param_desc(const juce::String& id) {
    static const ParamDesc fallback;
    const auto& all = ParamDescRegistry::all();
    const auto found = std::lower_bound(all.begin(), all.end(), id,
                                        [](const ParamDesc& desc, const juce::String& key) { return desc.id < key; });
    // lower_bound() gives the first id not less than the key, which for an unknown id is the next
    // larger one or the end.
    return found != all.end() && found->id == id ? *found : fallback;
}

} // namespace zent
