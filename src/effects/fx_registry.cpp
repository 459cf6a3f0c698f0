#include "effects/fx_registry.h"

#include "params/dyn_params.h"
#include "state/object_ids.h"

namespace zent {

void FxRegistry::add(Entry entry, std::shared_ptr<const IRackFx> prototype) {
    const auto type = entry.default_tree.getType().toString();
    types.addIfNotAlreadyThere(type);
    registrations[type] = {std::move(entry), std::move(prototype)};
}

FxRegistry::Entry FxRegistry::get_entry(const juce::String& type) const {
    return has_type(type) ? registrations.at(type).entry : Entry{};
}

juce::ValueTree FxRegistry::make_default_tree(const juce::String& type) const {
    return has_type(type) ? renew_object_ids(get_entry(type).default_tree.createCopy()) : juce::ValueTree();
}

std::shared_ptr<FxHolder> FxRegistry::create_holder(const juce::ValueTree& fx_tree, const ParamRegistry& params,
                                                    std::shared_ptr<const Playhead> playhead) const {
    const auto type = fx_tree.getType().toString();
    if (!has_type(type))
        return nullptr;
    return registrations.at(type).prototype->create_holder(fx_tree, params, std::move(playhead));
}

bool FxRegistry::sanitize_tree(juce::ValueTree fx_tree) const {
    const auto type = fx_tree.getType().toString();
    if (!has_type(type))
        return false;
    sync_dyn_params(fx_tree, get_entry(type).default_tree);
    return true;
}

} // namespace zent
