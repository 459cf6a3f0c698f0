/*
 * Keeps the modulations of the patch as nodes of one tree, each joining a source uuid to a
 * destination uuid with a depth. Edits change only the tree; the handlers for added and removed
 * children then update the map of live modulations and tell the listeners, so undo and redo take
 * the same path as direct edits. Lookups and offset computers read the map, not the tree. Loading
 * filters the nodes against the registered parameters and the sources that were left out, so both
 * must be known by then.
 */
#include "modulation/modulation_registry.h"

#include "core/tree_helpers.h"
#include "modulation/mod_src_provider.h"
#include "params/param_registry.h"
#include "state/zent_undo_manager.h"
#include "vocabulary/state_ids.h"

namespace zent {

namespace {
constexpr auto DEPTH_ID = "mod_depth";
}

ModulationRegistry::ModulationKey ModulationRegistry::ModulationKey::of(const juce::ValueTree& node) {
    // A node that lacks a uuid gets this marker in its place, so it still has a key that can be
    // compared and looked up.
    const juce::var missing = ids::INVALID.toString();
    return {node.getProperty(ids::MOD_SRC_UUID, missing).toString(),
            node.getProperty(ids::MOD_DEST_UUID, missing).toString()};
}

// Orders by source first and by destination only within one source: (a, z) comes before (b, a).
bool ModulationRegistry::ModulationKey::operator<(const ModulationKey& other) const {
    return src_uuid != other.src_uuid ? src_uuid < other.src_uuid : dest_uuid < other.dest_uuid;
}

ModulationRegistry::ModulationRegistry(std::shared_ptr<LockWithCounter> state_lock, ZentUndoManager* undo_manager,
                                       std::shared_ptr<ParamRegistry> param_registry,
                                       std::shared_ptr<ModSrcProvider> provider)
    : StatePart(juce::Identifier()), state_lock(std::move(state_lock)), undo_manager(undo_manager),
      param_registry(std::move(param_registry)), provider(std::move(provider)),
      tree(new_tree_with_object_id(ids::MODS)) {}

void ModulationRegistry::add_modulation(const juce::String& src_uuid, const juce::String& dest_uuid, float depth) {
    // The node is filled in before it joins the tree, so that adding it is the only undoable
    // action and the child-added handler can already read its whole key.
    auto node = new_tree_with_object_id(ids::MOD);
    node.setProperty(ids::MOD_SRC_UUID, src_uuid, nullptr);
    node.setProperty(ids::MOD_DEST_UUID, dest_uuid, nullptr);
    node.setProperty(ids::TYPE_ID, DEPTH_ID, nullptr);
    node.setProperty(ids::VALUE, static_cast<double>(depth), nullptr);

    const LockWithCounter::Guard guard(*state_lock);
    undo_manager->begin_transaction("add modulation: " + src_uuid + " " + dest_uuid);
    tree.appendChild(node, undo_manager);
    undo_manager->end_transaction();
}

void ModulationRegistry::remove_modulation(const juce::String& src_uuid, const juce::String& dest_uuid) {
    const LockWithCounter::Guard guard(*state_lock);
    undo_manager->begin_transaction("remove modulation " + src_uuid + " " + dest_uuid);
    // Removes the first node of the pair and stops at once, since the removal shifts the children
    // under the iterator. If another node has the same pair, it stays, and the map entry moves on
    // to it.
    for (const auto& node : tree) {
        if (ModulationKey::of(node) == ModulationKey{src_uuid, dest_uuid}) {
            tree.removeChild(node, undo_manager);
            break;
        }
    }
    undo_manager->end_transaction();
}

void ModulationRegistry::remove_modulations_from(const juce::String& src_uuid) {
    remove_nodes_with(ids::MOD_SRC_UUID, src_uuid);
}

void ModulationRegistry::remove_modulations_to(const juce::String& dest_uuid) {
    remove_nodes_with(ids::MOD_DEST_UUID, dest_uuid);
}

// Walks down the tree of an owner until it meets parameters, whose object ids are the destination
// uuids. A parameter ends the descent.
void ModulationRegistry::remove_modulations_to_params_of(const juce::ValueTree& owner) {
    if (owner.hasType(ids::DYN_PARAM))
        return remove_modulations_to(get_object_id(owner));

    // Taken again at each level of the recursion and in `remove_nodes_with`, so the lock has to be
    // re-entrant.
    const LockWithCounter::Guard guard(*state_lock);
    for (const auto& child : owner)
        remove_modulations_to_params_of(child);
}

// Begins no transaction of its own, unlike `remove_modulation`, so the caller decides which undo
// step the removals belong to.
void ModulationRegistry::remove_nodes_with(const juce::Identifier& property, const juce::String& uuid) {
    const LockWithCounter::Guard guard(*state_lock);
    // Backwards, so that a removal shifts only children that were already visited.
    for (int i = tree.getNumChildren(); --i >= 0;)
        if (tree.getChild(i)[property].toString() == uuid)
            tree.removeChild(i, undo_manager);
}

bool ModulationRegistry::has_modulation(const juce::String& src_uuid, const juce::String& dest_uuid) const {
    return modulations.contains({src_uuid, dest_uuid});
}

std::shared_ptr<Modulation> ModulationRegistry::get_modulation(const juce::String& src_uuid,
                                                               const juce::String& dest_uuid) const {
    const auto found = modulations.find({src_uuid, dest_uuid});
    return found == modulations.end() ? nullptr : found->second;
}

juce::Array<ModulationInfo> ModulationRegistry::get_modulations_of_src(const juce::String& src_uuid) const {
    juce::Array<ModulationInfo> infos;
    for (const auto& [key, modulation] : modulations) {
        if (key.src_uuid != src_uuid)
            continue;
        const auto destination = param_registry->get(key.dest_uuid);
        // A destination that is not registered is still listed, with an empty label.
        infos.add({src_uuid, key.dest_uuid, destination != nullptr ? destination->desc.label : juce::String()});
    }
    return infos;
}

// Collects the sources and depths that act on one destination at the time of the call. A
// modulation added later is not in the result, so a change of the map calls for a new computer.
std::shared_ptr<ModValueOffsetComputer>
ModulationRegistry::create_offset_computer(const juce::String& dest_uuid) const {
    auto computer = std::make_shared<ModValueOffsetComputer>();
    for (const auto& [key, modulation] : modulations) {
        if (key.dest_uuid != dest_uuid)
            continue;
        // A modulation whose source is not live at the moment contributes nothing, though it stays
        // in the map.
        if (auto source = provider->find_mod_src(key.src_uuid))
            computer->add(std::move(source), modulation->depth);
    }
    return computer;
}

void ModulationRegistry::run_sanitizers() {
    const LockWithCounter::Guard guard(*state_lock);
    for (const auto& sanitizer : sanitizers)
        sanitizer->sanitize(*this);
}

bool ModulationRegistry::read_tree(juce::ValueTree loaded) {
    if (!loaded.hasType(ids::MODS))
        return false;

    // Drops nodes that point to an unregistered parameter or come from a left-out source. The loop
    // runs backwards because it removes as it goes, and without undo because it only prepares the
    // loaded tree.
    for (int i = loaded.getNumChildren(); --i >= 0;)
        if (const auto node = loaded.getChild(i); !param_registry->contains(node[ids::MOD_DEST_UUID].toString()) ||
                                                  left_out_sources.contains(node[ids::MOD_SRC_UUID].toString()))
            loaded.removeChild(i, nullptr);
    for (const auto& sanitizer : sanitizers)
        sanitizer->sanitize_tree(*this, loaded);
    return true;
}

void ModulationRegistry::on_state_child_added(juce::ValueTree& parent, juce::ValueTree& child) {
    // Comparing ValueTrees asks whether they share the same node, not whether their contents
    // match, so changes elsewhere in the state are ignored.
    if (parent != tree)
        return;
    const auto key = ModulationKey::of(child);
    // The map is updated before the signal, so that a listener which looks up the pair finds the
    // new modulation.
    follow_last_node_of(key);
    _on_modulation_added.emit(key.src_uuid, key.dest_uuid);
}

void ModulationRegistry::on_state_child_removed(juce::ValueTree& parent, juce::ValueTree& child, int) {
    if (parent != tree)
        return;
    const auto key = ModulationKey::of(child);
    // Relies on the child having left the tree already; otherwise the search would find it again
    // and keep the entry alive.
    follow_last_node_of(key);
    _on_modulation_removed.emit(key.src_uuid, key.dest_uuid);
}

// Makes the entry of a pair match the tree, where the last node of the pair counts. With two nodes
// of depths 0.2 and 0.7 the entry follows 0.7; once that node is removed it falls back to 0.2, and
// once both are gone it is erased.
void ModulationRegistry::follow_last_node_of(const ModulationKey& key) {
    for (int i = tree.getNumChildren(); --i >= 0;) {
        if (const auto node = tree.getChild(i); ModulationKey::of(node) == key) {
            auto depth = std::make_shared<ModulationDepthParam>(node, undo_manager, DEPTH_ID);
            // Replaces the whole entry, so a pointer obtained earlier from `get_modulation` keeps
            // the previous object and is no longer the one in the map.
            modulations[key] = std::make_shared<Modulation>(Modulation{key.src_uuid, key.dest_uuid, std::move(depth)});
            return;
        }
    }
    modulations.erase(key);
}

} // namespace zent
