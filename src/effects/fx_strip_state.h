#pragma once

#include "modulation/strip_state.h"

#include <memory>
#include <vector>

namespace zent {

class FxRegistry;
class ParamRegistry;
struct PluginParam;

/// One position of the effect strip, with its routing worked out.
struct FxSlotInfo {
    static constexpr int PREVIOUS_FX = -1;
    static constexpr int BUS_1 = 0;
    static constexpr int BUS_2 = 1;

    juce::String type;    ///< Empty when the position holds no effect.
    bool chained = false; ///< Feeds the next effect instead of the rack's output. Never true of the last.
    int index = 0;
    int input = BUS_1;
    juce::String object_id;
};

/// The effects of the patch in processing order, and their routing: the "fx_rack" part of the state. Routing belongs to
/// positions, so it stays when an effect moves. A position out of range behaves like an empty one. Message thread.
class FxStripState : public StripState {
public:
    static constexpr auto NO_FX = "NOFX";

    /// As many as the editor shows, and the positions whose routing every state stores. A load keeps no more.
    static constexpr int MAX_FX = 6;

    FxStripState(std::shared_ptr<LockWithCounter> state_lock, ZentUndoManager* undo_manager,
                 std::shared_ptr<const FxRegistry> fx_registry, std::shared_ptr<ModulationRegistry> mod_registry,
                 std::shared_ptr<ParamRegistry> param_registry);
    ~FxStripState() override { unlink_all(); }

    FxSlotInfo get_slot_info(int position) const;
    juce::ValueTree get_fx_tree(int position) const { return tree.getChild(position); }
    std::shared_ptr<PluginParam> get_fx_on_param(int position) const;
    bool is_fx_on(int position) const;

    /// Whether `FxSlotInfo::BUS_1` or `BUS_2` feeds an effect. An empty strip uses bus 1.
    bool is_bus_used(int bus) const;

    // The routing as it is stored. `undo` may be null.
    bool is_chained(int position) const;
    void set_chained(int position, bool chained, juce::UndoManager* undo);
    int get_input_index(int position) const;
    void set_input_index(int position, int input, juce::UndoManager* undo);

    // Each edit is one undo step, or does nothing if it makes no sense.
    void add_fx(const juce::String& type);
    /// Takes the modulations of the effect's parameters along.
    void remove_fx(const juce::ValueTree& fx_tree);
    void remove_fx_at(int position) { remove_fx(get_fx_tree(position)); }
    void reorder_fx(int from, int to);
    void toggle_chained(int position);
    void toggle_input(int position);

    /// Repairs the loaded effects in place, and leaves out those of an unknown type and those past `MAX_FX`. The
    /// effects it keeps keep their order and their own routing.
    bool read_tree(juce::ValueTree loaded) override;

    /// Moves the routing after the effects that a load left out, as part of the load's undo step.
    void complete_load() override;

    void on_state_child_added(juce::ValueTree& parent, juce::ValueTree& child) override;
    void on_state_child_removed(juce::ValueTree& parent, juce::ValueTree& child, int index) override;
    void on_state_child_order_changed(juce::ValueTree& parent, int old_index, int new_index) override;
    void on_state_property_changed(juce::ValueTree& changed, const juce::Identifier& property) override;

    /// Follows every change of the effects, their order or the routing, but not of a parameter's value.
    Signal<> _on_change{"FxStripState::_on_change"};

    /// An effect was moved onto its own position.
    Signal<> _on_order_change_abort{"FxStripState::_on_order_change_abort"};

    /// The object id of the selected effect, or `NO_FX`.
    SharedProperty<juce::String>& _selected_fx_uuid = selected_uuid;

private:
    bool has_fx_at(int position) const { return juce::isPositiveAndBelow(position, get_num_slots()); }
    int get_bus(int position) const;
    void announce_change_of(const juce::ValueTree& changed);

    std::shared_ptr<const FxRegistry> fx_registry;
    std::shared_ptr<ParamRegistry> param_registry;

    /// As stored, so that a value is taken over as it stands.
    struct StoredRouting {
        juce::var chained;
        juce::var input;
    };

    /// The routing that the kept effects had in the loaded strip, by their new positions. Empty when none moved.
    std::vector<StoredRouting> moved_routing;
};

} // namespace zent
