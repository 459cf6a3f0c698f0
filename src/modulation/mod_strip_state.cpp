/*
 * Edits the strip of source trees and keeps live sources in step with it. Edits go through the
 * slot functions of the base class, and the handlers that `feed` connects answer insertions and
 * removals by making a source from its tree or dropping it by object id. A loaded strip is first
 * repaired by the sanitizers and then loses the types that the registry refuses. `complete_load`
 * runs the sanitizers once more on the strip that is then in place.
 */
#include "modulation/mod_strip_state.h"

#include "core/tree_helpers.h"
#include "modulation/mod_src_provider.h"
#include "modulation/mod_src_registry.h"
#include "state/zent_undo_manager.h"
#include "vocabulary/state_ids.h"

namespace zent {

namespace {
void ensure_main_adsr(const ModSrcRegistry& registry, juce::ValueTree strip, juce::UndoManager* undo) {
    // An existing main envelope is left where it is, even if it is not first; only a missing one
    // is created, at index 0.
    if (strip.isValid() && !strip.getChildWithName(ids::MAIN_ADSR).isValid())
        strip.addChild(registry.make_default_tree(ids::MAIN_ADSR.toString()), 0, undo);
}
} // namespace

ModStripState::ModStripState(std::shared_ptr<LockWithCounter> state_lock, ZentUndoManager* undo_manager,
                             std::shared_ptr<ModSrcRegistry> src_registry,
                             std::shared_ptr<ModulationRegistry> mod_registry)
    : StripState(ids::MOD_STRIP, {"ModStripState", "_selected_mod_src_uuid", NO_SOURCE}, std::move(state_lock),
                 undo_manager, std::move(mod_registry)),
      src_registry(std::move(src_registry)) {}

juce::ValueTree ModStripState::add_mod_src(const juce::String& type) {
    const auto source = src_registry->make_default_tree(type);
    // An unknown type yields an invalid tree, which must not become a slot or an undo step; the
    // caller gets it back as the sign of failure.
    if (source.isValid())
        append_slot(source, "add mod " + src_registry->get_display_name(type));
    return source;
}

void ModStripState::remove_mod_src(const juce::ValueTree& source) {
    remove_slot(source, "remove mod " + src_registry->get_display_name(source.getType().toString()));
}

void ModStripState::reorder_mod_src(int from, int to) {
    move_slot(from, to, "reorder mod");
}

void ModStripState::feed(ModSrcProvider& provider, const ModSynth& synth) {
    // Serves both the later insertions and the sources already present. The slot index is ignored,
    // as the provider appends each source to its list. A tree of unknown type gets no live source,
    // and its removal later finds nothing to drop.
    const auto add_source = [this, &provider, &synth](const juce::ValueTree& source_tree, int) {
        if (auto source = src_registry->create_mod_src(source_tree, synth))
            provider.add_mod_src(std::move(source));
    };
    // The provider is the receiver, so its `shut_down` ends both connections. The handlers hold
    // this strip and the synth by reference, so both have to outlive them.
    _on_fx_inserted.connect(&provider, add_source);
    _on_fx_removed.connect(&provider, [&provider](const juce::ValueTree& source_tree, int) {
        provider.remove_mod_src(get_object_id(source_tree));
    });
    for (int i = 0; i < get_num_slots(); ++i)
        add_source(tree.getChild(i), i);
}

bool ModStripState::read_tree(juce::ValueTree loaded) {
    if (!loaded.hasType(ids::MOD_STRIP))
        return false;

    // Repairs come before the filter, so that what a sanitizer adds is checked by the registry
    // like the loaded sources.
    for (const auto& sanitizer : sanitizers)
        sanitizer->sanitize_tree(*this, loaded);
    // The survivors are collected first and the rest removed afterwards, because removing children
    // inside the loop would disturb the iteration.
    std::vector<juce::ValueTree> kept;
    for (const auto& source : loaded)
        if (src_registry->sanitize_tree(source))
            kept.push_back(source);
        else
            leave_out(source, "the unknown source");
    keep_only(loaded, kept);
    return true;
}

void ModStripState::complete_load() {
    sanitize(undo_manager);
}

void ModStripState::sanitize(juce::UndoManager* undo) {
    // Held over the whole run, so that another holder of the lock cannot see the strip between two
    // repairs.
    const LockWithCounter::Guard guard(*state_lock);
    for (const auto& sanitizer : sanitizers)
        sanitizer->sanitize(*this, undo);
}

void MainAdsrSanitizer::sanitize(ModStripState& strip, juce::UndoManager* undo) {
    ensure_main_adsr(strip.get_src_registry(), strip.get_tree(), undo);
}

void MainAdsrSanitizer::sanitize_tree(ModStripState& strip, juce::ValueTree tree) {
    // Without undo, as the loaded tree is not part of the state yet.
    ensure_main_adsr(strip.get_src_registry(), tree, nullptr);
}

} // namespace zent
