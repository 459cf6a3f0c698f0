#include "modulation/mod_src_registry.h"

#include "core/tree_helpers.h"
#include "modulation/sources/adsr_sources.h"
#include "modulation/sources/controller_sources.h"
#include "modulation/sources/keytrack_source.h"
#include "modulation/sources/lfo_source.h"
#include "modulation/sources/note_sources.h"
#include "modulation/sources/random_source.h"
#include "modulation/sources/steps_source.h"
#include "params/dyn_params.h"
#include "state/object_ids.h"

namespace zent {

void ModSrcRegistry::add(Entry entry) {
    const auto key = entry.default_tree.getType().toString();
    type_keys.addIfNotAlreadyThere(key);
    entries[key] = std::move(entry);
}

ModSrcRegistry::Entry ModSrcRegistry::get_entry(const juce::String& type) const {
    const auto found = entries.find(type);
    return found == entries.end() ? Entry{} : found->second;
}

std::shared_ptr<IModSrc> ModSrcRegistry::create_mod_src(const juce::ValueTree& tree, const ModSynth& synth) const {
    const auto entry = get_entry(tree.getType().toString());
    if (!entry.creator)
        return nullptr;

    auto source = entry.creator(tree, get_object_id(tree), synth);
    source->init();
    return source;
}

juce::ValueTree ModSrcRegistry::make_default_tree(const juce::String& type) const {
    return has_type(type) ? renew_object_ids(get_entry(type).default_tree.createCopy()) : juce::ValueTree();
}

bool ModSrcRegistry::sanitize_tree(juce::ValueTree tree) const {
    const auto type = tree.getType().toString();
    if (!has_type(type))
        return false;

    sync_dyn_params(tree, get_entry(type).default_tree);
    return true;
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
