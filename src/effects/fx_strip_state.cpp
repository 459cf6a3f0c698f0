/*
 * Stores the effects' routing as two properties per position, a chain flag and an input index, and
 * works out from them what each slot reads and feeds. The toggles write these inside undo
 * transactions, and the tree callbacks report changes of the strip node through `_on_change`.
 * Loading takes two steps: `read_tree` filters the loaded effects and works out the routing needed
 * once gaps are closed, then `complete_load` writes it to the state tree, with `moved_routing`
 * carrying it in between.
 */
#include "effects/fx_strip_state.h"

#include "core/tree_helpers.h"
#include "core/var_convert.h"
#include "effects/fx_registry.h"
#include "params/param_registry.h"
#include "state/zent_undo_manager.h"
#include "vocabulary/state_ids.h"

#include <optional>
#include <utility>

namespace zent {

namespace {

// Reads as bus 1, because `get_bus` maps each index up to 0 to it.
constexpr int INPUT_NOT_CHOSEN = -1;

juce::Identifier chained_key(int position) {
    return ids::CHAINED.toString() + "_" + juce::String(position);
}

juce::Identifier input_key(int position) {
    return ids::INP_IDX.toString() + "_" + juce::String(position);
}

/// The position that a stored routing key such as "CHAINED_3" names, or -1 for another key. Read from the names that
/// the loaded node holds, so that a load of many effects makes no key for each of their positions: each Identifier
/// made is kept in JUCE's global string pool.
int position_of_key(const juce::String& name, const juce::Identifier& prefix) {
    const auto start = prefix.toString() + "_";
    if (!name.startsWith(start))
        return -1;
    const auto digits = name.substring(start.length());
    const int position = digits.getIntValue();
    // Converting the number back rejects spellings that `input_key` and `chained_key` never make:
    // "03" parses as 3, but "3" differs from "03", and "3x" fails in the same way.
    return position >= 0 && juce::String(position) == digits ? position : -1;
}

} // namespace

FxStripState::FxStripState(std::shared_ptr<LockWithCounter> state_lock, ZentUndoManager* undo_manager,
                           std::shared_ptr<const FxRegistry> fx_registry,
                           std::shared_ptr<ModulationRegistry> mod_registry,
                           std::shared_ptr<ParamRegistry> param_registry)
    : StripState(ids::FX_RACK, {"FxStripState", "_selected_fx_uuid", NO_FX}, std::move(state_lock), undo_manager,
                 std::move(mod_registry)),
      fx_registry(std::move(fx_registry)), param_registry(std::move(param_registry)) {
    // Without an undo manager, so that these starting values are no step the user could undo.
    for (int position = 0; position < MAX_FX; ++position) {
        set_chained(position, true, nullptr);
        set_input_index(position, INPUT_NOT_CHOSEN, nullptr);
    }
}

FxSlotInfo FxStripState::get_slot_info(int position) const {
    const auto fx_tree = get_fx_tree(position);
    // The stored flag of the last effect is masked, not changed, so it takes hold once another
    // effect follows. An effect reads its own bus only if the one before it is unchained. With
    // stored flags true, false, true on three effects, the inputs are a bus, the previous effect
    // and a bus, and the last feeds the output.
    return {.type = fx_tree.getType().toString(),
            .chained = is_chained(position) && position != get_num_slots() - 1,
            .index = position,
            .input = position > 0 && is_chained(position - 1) ? FxSlotInfo::PREVIOUS_FX : get_bus(position),
            .object_id = get_object_id(fx_tree)};
}

int FxStripState::get_bus(int position) const {
    return get_input_index(position) <= 0 ? FxSlotInfo::BUS_1 : FxSlotInfo::BUS_2;
}

std::shared_ptr<PluginParam> FxStripState::get_fx_on_param(int position) const {
    return param_registry->get_dyn_param(get_fx_tree(position), "fx_on");
}

bool FxStripState::is_fx_on(int position) const {
    const auto param = get_fx_on_param(position);
    return param != nullptr && param->get_value01() > 0.5f;
}

bool FxStripState::is_bus_used(int bus) const {
    // Matches `FxRack::process`, which copies bus 1 to the output when there are no slots.
    if (get_num_slots() == 0)
        return bus == FxSlotInfo::BUS_1;

    for (int position = 0; position < get_num_slots(); ++position)
        if (const int input = get_slot_info(position).input; input != FxSlotInfo::PREVIOUS_FX && input == bus)
            return true;
    return false;
}

bool FxStripState::is_chained(int position) const {
    // A position without a stored flag counts as chained, the same as the starting value.
    return tree.getProperty(chained_key(position), true);
}

void FxStripState::set_chained(int position, bool chained, juce::UndoManager* undo) {
    const LockWithCounter::Guard guard(*state_lock);
    tree.setProperty(chained_key(position), chained, undo);
}

int FxStripState::get_input_index(int position) const {
    return from_var<int>(tree.getProperty(input_key(position), INPUT_NOT_CHOSEN));
}

void FxStripState::set_input_index(int position, int input, juce::UndoManager* undo) {
    const LockWithCounter::Guard guard(*state_lock);
    tree.setProperty(input_key(position), input, undo);
}

void FxStripState::add_fx(const juce::String& type) {
    if (fx_registry->has_type(type))
        append_slot(fx_registry->make_default_tree(type), "add fx " + fx_registry->get_display_name(type));
}

void FxStripState::remove_fx(const juce::ValueTree& fx_tree) {
    remove_slot(fx_tree, "remove fx " + fx_registry->get_display_name(fx_tree.getType().toString()));
}

void FxStripState::reorder_fx(int from, int to) {
    if (from != to)
        move_slot(from, to, "reorder fx");
    else if (has_fx_at(from))
        _on_order_change_abort.emit();
}

void FxStripState::toggle_chained(int position) {
    // The flag matters only between two effects, so the last one has nothing to toggle.
    if (!has_fx_at(position) || !has_fx_at(position + 1))
        return;

    undo_manager->begin_transaction("change fx routing");
    set_chained(position, !is_chained(position), undo_manager);
    undo_manager->end_transaction();
}

void FxStripState::toggle_input(int position) {
    if (!has_fx_at(position))
        return;

    // Flips the bus in effect, not the stored index: an unchosen -1 reads as bus 1 and becomes 1,
    // and the next toggle stores 0, not -1.
    const int other_bus = get_bus(position) == FxSlotInfo::BUS_1 ? FxSlotInfo::BUS_2 : FxSlotInfo::BUS_1;
    undo_manager->begin_transaction("change fx input");
    set_input_index(position, other_bus, undo_manager);
    undo_manager->end_transaction();
}

bool FxStripState::read_tree(juce::ValueTree loaded) {
    if (!loaded.hasType(ids::FX_RACK))
        return false;

    const int num_loaded = loaded.getNumChildren();
    // Positions whose keys are absent keep these defaults. Keys for positions beyond the loaded
    // effects are ignored below.
    std::vector<StoredRouting> stored(static_cast<size_t>(num_loaded), StoredRouting{true, INPUT_NOT_CHOSEN});
    for (int i = 0; i < loaded.getNumProperties(); ++i) {
        const auto name = loaded.getPropertyName(i);
        if (const int position = position_of_key(name.toString(), ids::CHAINED); position < num_loaded && position >= 0)
            stored[static_cast<size_t>(position)].chained = loaded[name];
        if (const int position = position_of_key(name.toString(), ids::INP_IDX); position < num_loaded && position >= 0)
            stored[static_cast<size_t>(position)].input = loaded[name];
    }

    // A gap closes as if the left-out effect passed its input straight on: whatever fed it now feeds what it fed.
    std::vector<StoredRouting> kept;
    std::vector<juce::ValueTree> kept_slots;
    // The input that the next kept effect must take over, set while left-out effects at the end of
    // a gap are chained towards it.
    std::optional<juce::var> input_of_gap;
    bool has_gap = false;
    for (int position = 0; position < num_loaded; ++position) {
        auto routing = stored[static_cast<size_t>(position)];
        const auto slot = loaded.getChild(position);
        const bool is_known = fx_registry->sanitize_tree(slot);
        // Checked first, so an effect past the limit changes no routing. The sixth may keep a
        // chain flag that is true, which `get_slot_info` masks for the last effect.
        if (kept.size() == MAX_FX) {
            leave_out(slot, is_known ? "the effect" : "the unknown effect", is_known ? " past the sixth" : "");
        } else if (!is_known) {
            leave_out(slot, "the unknown effect");
            has_gap = true;
            // The kept effect fed the gap, so it takes over the gap's own flag: it feeds the next
            // effect if the left-out one did, and the output otherwise.
            if (!kept.empty() && static_cast<bool>(kept.back().chained))
                kept.back().chained = routing.chained;
            else if (static_cast<bool>(routing.chained))
                input_of_gap = input_of_gap.value_or(routing.input);
            else
                input_of_gap.reset();
        } else {
            // If an unknown effect at position 0 was chained and had input 1, the effect from
            // position 1 moves to 0 and reads bus 2, whatever its own index said. The exchange
            // empties the gap's input, so that later effects keep theirs.
            if (input_of_gap)
                routing.input = *std::exchange(input_of_gap, std::nullopt);
            kept.push_back(routing);
            kept_slots.push_back(slot);
        }
    }
    keep_only(loaded, kept_slots);
    // Without a gap the kept effects stand at their old positions, and the loaded properties
    // already fit them.
    moved_routing = has_gap ? std::move(kept) : std::vector<StoredRouting>();
    return true;
}

void FxStripState::complete_load() {
    for (int position = 0; position < static_cast<int>(moved_routing.size()); ++position) {
        const auto& [chained, input] = moved_routing[static_cast<size_t>(position)];
        tree.setProperty(chained_key(position), chained, undo_manager);
        tree.setProperty(input_key(position), input, undo_manager);
    }
    // Emptied so that this routing is applied once and not again after a later load.
    moved_routing.clear();
}

void FxStripState::on_state_child_added(juce::ValueTree& parent, juce::ValueTree& child) {
    // The base class handles the event before `_on_change` goes out, since listeners such as the
    // rack rebuild from the strip at that signal.
    StripState::on_state_child_added(parent, child);
    announce_change_of(parent);
}

void FxStripState::on_state_child_removed(juce::ValueTree& parent, juce::ValueTree& child, int index) {
    StripState::on_state_child_removed(parent, child, index);
    announce_change_of(parent);
}

void FxStripState::on_state_child_order_changed(juce::ValueTree& parent, int old_index, int new_index) {
    StripState::on_state_child_order_changed(parent, old_index, new_index);
    announce_change_of(parent);
}

void FxStripState::on_state_property_changed(juce::ValueTree& changed, const juce::Identifier&) {
    announce_change_of(changed);
}

void FxStripState::announce_change_of(const juce::ValueTree& changed) {
    // Nodes below the strip, such as an effect's parameters, fail this comparison.
    if (changed == tree)
        _on_change.emit();
}

} // namespace zent
