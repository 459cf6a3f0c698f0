#include "params/param_registry.h"

#include "core/tree_helpers.h"
#include "params/dyn_params.h"
#include "params/host_parameter.h"
#include "vocabulary/state_ids.h"

#include <map>

namespace zent {
namespace {

/// How often the editor hears of automation.
constexpr int AUTOMATION_POLL_HZ = 60;

template <typename Visitor>
void for_each_dyn_param(const juce::ValueTree& tree, const Visitor& visit) {
    if (tree.hasType(ids::DYN_PARAM))
        if (const auto key = get_object_id(tree); key.isNotEmpty())
            visit(key, tree);

    for (const auto& child : tree)
        for_each_dyn_param(child, visit);
}

bool is_refresh_due(int& countdown, int num_samples) {
    countdown -= num_samples;
    if (countdown > 0)
        return false;

    countdown = ParamRegistry::REFRESH_PERIOD_SAMPLES;
    return true;
}

} // namespace

/// A parameter's membership of the registry, shared by the snapshots that list it.
struct ParamRegistry::Entry {
    Entry(std::shared_ptr<PluginParam> member, juce::ValueTree bound_node)
        : param(std::move(member)), node(std::move(bound_node)) {}

    // A source owns its parameters and may modulate them, which is a cycle. With the last snapshot gone the audio
    // thread cannot reach the offsets any more, so this is the first safe moment to break it.
    ~Entry() { param->offsets.release_sources(); }

    const std::shared_ptr<PluginParam> param;
    const juce::ValueTree node; ///< invalid for a host parameter
};

/// A snapshot of the index. Constant once published.
struct ParamRegistry::KeyMap {
    std::map<juce::String, std::shared_ptr<Entry>> entries;

    /// The entries' offsets in key order, laid out for the audio thread's walk.
    std::vector<ModValueOffsets*> offsets;
};

ParamRegistry::ParamRegistry(juce::AudioProcessorValueTreeState& apvts, juce::UndoManager* undo_manager, int num_voices)
    : undo(undo_manager), voice_countdowns(static_cast<size_t>(num_voices), -1) {
    KeyMap host_params;
    for (const auto& desc : ParamDescRegistry::all()) {
        if (!desc.is_host_param)
            continue;

        auto& param = dynamic_cast<juce::AudioParameterFloat&>(*apvts.getParameter(desc.id));
        const auto& value =
            host_values.emplace_back(std::make_shared<HostParameter>(param, desc.decimals, desc.automatable));
        host_params.entries[desc.id] =
            std::make_shared<Entry>(std::make_shared<PluginParam>(desc, value, num_voices), juce::ValueTree());
    }

    params.init(std::make_shared<KeyMap>());
    publish(std::move(host_params));
    startTimerHz(AUTOMATION_POLL_HZ);
}

ParamRegistry::~ParamRegistry() {
    shut_down();
}

void ParamRegistry::shut_down() {
    stopTimer();

    for (const auto& value : host_values)
        value->detach();
    host_values.clear();

    for (auto* offsets : params.get()->offsets)
        offsets->release_sources();
    params.init(std::make_shared<KeyMap>());
}

std::shared_ptr<PluginParam> ParamRegistry::get(const juce::String& key) const {
    const auto snapshot = params.get();
    const auto found = snapshot->entries.find(key);
    return found != snapshot->entries.end() ? found->second->param : nullptr;
}

bool ParamRegistry::contains(const juce::String& key) const {
    return get(key) != nullptr;
}

std::shared_ptr<PluginParam> ParamRegistry::get_dyn_param(const juce::ValueTree& owner,
                                                          const juce::String& name) const {
    const auto node = find_dyn_param(owner, name);
    auto param = get(get_object_id(node));

    // A damaged patch may give the node a key that a parameter of another kind holds. The owner relies on the range it
    // asked for, so it gets a parameter of its own, which cannot be modulated.
    if (param != nullptr && param->value->get_type_id() != name)
        return std::make_shared<PluginParam>(node, undo, get_num_voices());

    return param;
}

std::shared_ptr<PluginParam> ParamRegistry::get_for_owner(const juce::ValueTree& owner, const juce::String& id) const {
    auto param = get(id);
    return param != nullptr ? param : get_dyn_param(owner, id);
}

void ParamRegistry::reset_host_params_to_default() {
    for (const auto& value : host_values) {
        value->begin_gesture();
        value->set_value01_now(value->get_default_value01());
        value->end_gesture();
    }
}

void ParamRegistry::register_dyn_params(const juce::ValueTree& tree) {
    // Binding a node may write its default, and whoever hears of that may use the registry. So bind before copying.
    KeyMap added;
    for_each_dyn_param(tree, [&](const juce::String& key, const juce::ValueTree& node) {
        if (!contains(key) && !added.entries.contains(key))
            added.entries[key] =
                std::make_shared<Entry>(std::make_shared<PluginParam>(node, undo, get_num_voices()), node);
    });
    if (added.entries.empty())
        return;

    auto changed = *params.get();
    changed.entries.merge(added.entries);
    publish(std::move(changed));
}

void ParamRegistry::unregister_dyn_params(const juce::ValueTree& tree) {
    const auto latest = params.get();
    std::vector<juce::String> keys;
    for_each_dyn_param(tree, [&](const juce::String& key, const juce::ValueTree& node) {
        const auto found = latest->entries.find(key);
        if (found != latest->entries.end() && found->second->node == node)
            keys.push_back(key);
    });
    if (keys.empty())
        return;

    auto changed = *latest;
    for (const auto& key : keys)
        changed.entries.erase(key);
    publish(std::move(changed));
}

void ParamRegistry::on_state_child_added(juce::ValueTree&, juce::ValueTree& child) {
    register_dyn_params(child);
}

void ParamRegistry::on_state_child_removed(juce::ValueTree&, juce::ValueTree& child, int) {
    unregister_dyn_params(child);
}

void ParamRegistry::publish(KeyMap changed) {
    changed.offsets.clear();
    for (const auto& [key, entry] : changed.entries)
        changed.offsets.push_back(&entry->param->offsets);
    params.set(std::make_shared<KeyMap>(std::move(changed)));
}

void ParamRegistry::timerCallback() {
    for (const auto& value : host_values)
        value->emit_pending();
}

void ParamRegistry::tick_modulation(int num_samples) {
    if (is_refresh_due(countdown, num_samples))
        update_modulation();
}

void ParamRegistry::tick_voice_modulation(int voice_index, int num_samples) {
    if (juce::isPositiveAndBelow(voice_index, get_num_voices()) &&
        is_refresh_due(voice_countdowns[static_cast<size_t>(voice_index)], num_samples))
        update_voice_modulation(voice_index);
}

void ParamRegistry::update_modulation() {
    const auto snapshot = params.poll();
    for (auto* offsets : snapshot->offsets)
        offsets->update_global_offset();
}

void ParamRegistry::update_voice_modulation(int voice_index) {
    const auto snapshot = params.poll();
    for (auto* offsets : snapshot->offsets)
        offsets->update_voice_offset(voice_index);
}

} // namespace zent
