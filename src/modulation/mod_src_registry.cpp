/*
 * Turns the tree of a source into a live source, with the tree's type choosing the creator.
 * `register_mod_src_types` ties each source class to a default tree, whose type becomes the key,
 * and must have run before `create_mod_src` can find anything. A new type needs a line there,
 * placed where the editor should offer it.
 */
#include "modulation/mod_src_registry.h"

#include "core/tree_helpers.h"
#include "modulation/sources/adsr_sources.h"
#include "modulation/sources/controller_sources.h"
#include "modulation/sources/keytrack_source.h"
#include "modulation/sources/lfo_source.h"
#include "modulation/sources/note_sources.h"
#include "modulation/sources/random_source.h"
#include "modulation/sources/steps_source.h"

namespace zent {

std::shared_ptr<IModSrc> ModSrcRegistry::create_mod_src(const juce::ValueTree& tree, const ModSynth& synth) const {
    const auto entry = get_entry(tree.getType().toString());
    // An unknown type comes back without a creator, and calling an empty std::function would
    // throw.
    if (!entry.payload)
        return nullptr;

    auto source = entry.payload(tree, get_object_id(tree), synth);
    // Runs on the finished object, so the override of the concrete source is reached, and before
    // the caller gets the source and can hand it to a provider.
    source->init();
    return source;
}

void register_mod_src_types(ModSrcRegistry& registry) {
    registry.register_mod_src<ModSrcMainADSR>(make_main_adsr_tree());
    registry.register_mod_src<ModSrcPressure>(make_pressure_tree());
    registry.register_mod_src<ModSrcSlide>(make_slide_tree());
    registry.register_mod_src<ModSrcStrike>(make_strike_tree());
    registry.register_mod_src<ModSrcLift>(make_lift_tree());
    registry.register_mod_src<ModSrcGlide>(make_glide_tree());
    registry.register_mod_src<ModSrcPbWheel>(make_pb_wheel_tree());
    registry.register_mod_src<ModSrcKeytrack>(make_keytrack_tree());
    registry.register_mod_src<ModSrcCC>(make_cc_tree());
    registry.register_mod_src<ModSrcADSR>(make_adsr_tree());
    registry.register_mod_src<ModSrcLFO>(make_lfo_tree());
    registry.register_mod_src<ModSrcSteps>(make_steps_tree());
    registry.register_mod_src<ModSrcRandom>(make_random_tree());
}

} // namespace zent
