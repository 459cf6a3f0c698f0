#pragma once

#include "modulation/mod_src.h"
#include "params/type_registry.h"

#include <functional>
#include <memory>

namespace zent {

/// Makes the live source of a tree, given its object id.
using ModSrcCreator = std::function<std::shared_ptr<IModSrc>(juce::ValueTree tree, juce::String uuid, const ModSynth&)>;

/// The types of modulation source: a default tree, a display name and a creator for each. A type's key is the type of
/// its trees. Message thread.
class ModSrcRegistry : public TypeRegistry<ModSrcCreator> {
public:
    using Creator = ModSrcCreator;

    /// The display name is the type key.
    template <typename Source>
    void register_mod_src(const juce::ValueTree& default_tree) {
        add({default_tree, default_tree.getType().toString(),
             [](juce::ValueTree tree, juce::String uuid, const ModSynth& synth) {
                 return std::make_shared<Source>(tree, uuid, synth);
             }});
    }

    /// The live, initialised source for a tree whose parameters are registered; null for an unknown type.
    std::shared_ptr<IModSrc> create_mod_src(const juce::ValueTree& tree, const ModSynth& synth) const;
};

/// Registers the instrument's thirteen types, in the order in which the editor offers them.
void register_mod_src_types(ModSrcRegistry& registry);

} // namespace zent
