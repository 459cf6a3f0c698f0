/*
 * Finds the prototype registered for the type of a state tree and has it build the slot, or
 * returns null without one.
 */
#include "effects/fx_registry.h"

namespace zent {

std::shared_ptr<FxHolder> FxRegistry::create_holder(const juce::ValueTree& fx_tree, const ParamRegistry& params,
                                                    std::shared_ptr<const Playhead> playhead) const {
    const auto prototype = get_entry(fx_tree.getType().toString()).payload;
    return prototype != nullptr ? prototype->create_holder(fx_tree, params, std::move(playhead)) : nullptr;
}

} // namespace zent
