/*
 * Works in positions from 0 to 1: the setters turn their argument into a position and hand it to
 * set_in_one_gesture, and a modulation offset is added to the position, not to the real value.
 */
#include "params/plugin_param.h"

#include "params/dyn_params.h"
#include "params/value_tree_parameter.h"

namespace zent {
namespace {

std::shared_ptr<FloatValue> bind_to_node(const juce::ValueTree& node, juce::UndoManager* undo) {
    const auto& desc = get_param_desc(get_type_id(node));
    return std::make_shared<ValueTreeParameter>(node, desc.min, desc.max, desc.default01, desc.centre, undo,
                                                desc.label);
}

} // namespace

PluginParam::PluginParam(ParamDesc description, std::shared_ptr<FloatValue> storage, int num_voices)
    : value(std::move(storage)), offsets(num_voices), desc(std::move(description)) {}

PluginParam::PluginParam(const juce::ValueTree& node, juce::UndoManager* undo, int num_voices)
    : PluginParam(get_param_desc(get_type_id(node)), bind_to_node(node, undo), num_voices) {}

// The sum may leave the range, so it is clamped: 0.9 with an offset of 0.3 gives 1.
float PluginParam::get_modulated_value01() const {
    return juce::jlimit(0.0f, 1.0f, value->get_value01() + offsets.get_global_offset());
}

void PluginParam::set_value(float real_value) {
    set_in_one_gesture(value->to01(real_value));
}

// The last index maps to 1: with five choices, index 2 becomes 2 / 4 = 0.5.
void PluginParam::set_choice_index(int index) {
    set_in_one_gesture(static_cast<float>(index) / static_cast<float>(num_choices() - 1));
}

void PluginParam::reset_to_default() {
    set_in_one_gesture(desc.default01);
}

void PluginParam::set_in_one_gesture(float value01) {
    value->begin_gesture();
    value->set_value01_now(value01);
    value->end_gesture();
}

} // namespace zent
