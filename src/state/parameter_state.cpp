/*
 * Keeps each host parameter and its node in step, in both directions. A moved parameter reaches
 * its node through `flush`, which the timer, `snapshot`, `load_values` and the undo manager's hook
 * all call. A changed node, as after an undo, reaches its parameter through
 * `valueTreePropertyChanged`. `synced_value` tells `flush` what has moved, and
 * `binding_being_written` stops a node write from coming back as a parameter write.
 */
#include "state/parameter_state.h"

#include "vocabulary/product.h"
#include "vocabulary/state_ids.h"

#include <algorithm>
#include <cmath>

namespace zent {
namespace {

float legal_value(const juce::RangedAudioParameter& parameter, double stored) {
    // Has to come before the clamp, which lets NaN through because comparisons with it are false.
    // In a range of 0 to 10, a stored 12 becomes 10 and NaN becomes the default.
    if (!std::isfinite(stored))
        return parameter.convertFrom0to1(parameter.getDefaultValue());

    const auto& range = parameter.getNormalisableRange();
    return range.snapToLegalValue(static_cast<float>(std::clamp<double>(stored, range.start, range.end)));
}

} // namespace

ParameterState::ParameterState(juce::AudioProcessor& owner, ZentUndoManager& undo_manager,
                               std::shared_ptr<LockWithCounter> state_lock, ParameterLayout layout)
    : juce::AudioProcessorValueTreeState(owner, &undo_manager, PLUGIN_STATE_TYPE, std::move(layout)),
      undo_manager(undo_manager), state_lock(std::move(state_lock)) {
    for (auto node : state) {
        const auto id = node[ids::ID].toString();
        auto& parameter = dynamic_cast<juce::AudioParameterFloat&>(*getParameter(id));
        getRawParameterValue(id)->store(parameter.get());
        node.setProperty(ids::VALUE, parameter.get(), nullptr);
        bindings.emplace(id, Binding{&parameter, node, parameter.get()});
    }
    undo_manager.record_late_changes = [this] { flush(); };
}

ParameterState::~ParameterState() {
    // The hook captures `this`, and the undo manager is only referenced here, so it must not keep
    // the hook.
    undo_manager.record_late_changes = nullptr;
}

void ParameterState::flush() {
    const LockWithCounter::Guard guard(*state_lock);
    for (auto& [id, binding] : bindings) {
        const float value = binding.parameter->get();
        if (value != binding.synced_value && std::isfinite(value)) {
            // Set before the write, whose listeners run at once: a flush from one of them then
            // finds nothing new here.
            binding.synced_value = value;
            write_node(binding, value);
        }
    }
}

juce::ValueTree ParameterState::snapshot() {
    const LockWithCounter::Guard guard(*state_lock);
    flush();
    return state.createCopy();
}

void ParameterState::load_values(const juce::ValueTree& loaded) {
    const LockWithCounter::Guard guard(*state_lock);
    for (const auto& node : loaded) {
        if (auto* binding = find_binding(node)) {
            const float value = legal_value(*binding->parameter, node[ids::VALUE]);
            write_parameter(*binding, value);
            write_node(*binding, value);
        }
    }
    // Records parameters that moved but had no node in `loaded`.
    flush();
}

ParameterState::Binding* ParameterState::find_binding(const juce::ValueTree& node) {
    if (!node.hasType(ids::PARAM))
        return nullptr;

    const auto found = bindings.find(node[ids::ID].toString());
    return found == bindings.end() ? nullptr : &found->second;
}

void ParameterState::write_node(Binding& binding, float value) {
    const juce::ScopedValueSetter<const Binding*> writing(binding_being_written, &binding);
    binding.node.setProperty(ids::VALUE, value, &undo_manager);
}

void ParameterState::write_parameter(Binding& binding, float value) {
    auto& parameter = *binding.parameter;
    const float value01 = parameter.convertTo0to1(value);
    // The parameter keeps what is left after the trip through 0 to 1, which may differ from
    // `value` in the last digits. Storing that result keeps `flush` from taking the rounding for a
    // move.
    binding.synced_value = parameter.convertFrom0to1(value01);
    parameter.setValueNotifyingHost(value01);

    // `copyState` compares the node with this copy, and would write any rounding back as an edit.
    getRawParameterValue(parameter.paramID)->store(value);
}

void ParameterState::timerCallback() {
    flush();
}

void ParameterState::valueTreePropertyChanged(juce::ValueTree& node, const juce::Identifier& property) {
    if (property != ids::VALUE)
        return;

    // `==` on trees compares identity, so another node with the same id does not move the
    // parameter.
    if (auto* binding = find_binding(node); binding && binding != binding_being_written && binding->node == node)
        write_parameter(*binding, legal_value(*binding->parameter, node[ids::VALUE]));
}

} // namespace zent
