#pragma once

#include "params/type_registry.h"

#include <memory>

namespace zent {

class FxHolder;
class ParamRegistry;
struct Playhead;

/// Builds the slots of one effect type.
class IRackFx {
public:
    virtual ~IRackFx() = default;

    /// A new, unprepared slot that follows the parameters of `fx_tree`.
    virtual std::shared_ptr<FxHolder> create_holder(const juce::ValueTree& fx_tree, const ParamRegistry& params,
                                                    std::shared_ptr<const Playhead> playhead) const = 0;
};

/// The effect types, each known by the type of its state tree, with the prototype that builds its slots. Filled at
/// start-up and then only read. Message thread.
class FxRegistry : public TypeRegistry<std::shared_ptr<const IRackFx>> {
public:
    /// `RackFx` is an `IRackFx` with a static `NAME` and `make_tree()`.
    template <typename RackFx>
    void register_fx() {
        add({RackFx::make_tree(), RackFx::NAME, std::make_shared<RackFx>()});
    }

    /// Null for an unknown type.
    std::shared_ptr<FxHolder> create_holder(const juce::ValueTree& fx_tree, const ParamRegistry& params,
                                            std::shared_ptr<const Playhead> playhead) const;
};

} // namespace zent
