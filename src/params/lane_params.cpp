/*
 * Spells the ids of the lane parameters in one place, so that code which looks one up need not
 * build the string itself. The setting names come from the descriptors and are collected once, on
 * first use, in the order lane_settings() gives.
 */
#include "params/lane_params.h"

#include "params/descriptors/tables.h"

namespace zent {

const juce::StringArray& lane_setting_names() {
    static const auto names = [] {
        juce::StringArray result;
        for (const auto& setting : descriptors::lane_settings())
            result.add(setting.id);
        return result;
    }();
    return names;
}

juce::String lane_param_id(int lane, const juce::String& setting) {
    return "lane_" + juce::String(lane) + "_" + setting;
}

juce::String linked_param_id(const juce::String& setting) {
    return "linked_" + setting;
}

juce::String link_switch_id(const juce::String& setting) {
    return "is_" + setting + "_linked";
}

juce::String lane_on_id(int lane) {
    return "lane_on_" + juce::String(lane);
}

} // namespace zent
