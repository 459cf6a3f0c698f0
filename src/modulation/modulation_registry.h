#pragma once

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "core/lock_with_counter.h"
#include "core/signal.h"
#include "params/mod_value_offsets.h"
#include "params/value_tree_parameter.h"
#include "state/state_listener.h"

namespace zent {

class ModSrcProvider;
class ParamRegistry;
class ZentUndoManager;

/// A source that moves a parameter.
struct Modulation {
    juce::String src_uuid;
    juce::String dest_uuid; ///< A key of the parameter registry.
    std::shared_ptr<ModulationDepthParam> depth;
};

struct ModulationInfo {
    juce::String src_uuid;
    juce::String dest_uuid;
    juce::String dest_label; ///< Empty when the destination is not registered.
};

/// The modulations of the patch. They live in the state as the "MODS" tree; the operations change that tree, and the
/// registry follows it, so undo and loads need nothing more. Of several nodes for one source and destination the last
/// counts. Message thread.
class ModulationRegistry : public StatePart {
public:
    struct ISanitizer {
        virtual ~ISanitizer() = default;
        /// Repairs the registry's own tree.
        virtual void sanitize(ModulationRegistry& registry) = 0;
        /// Repairs a loaded tree before it enters the state.
        virtual void sanitize_tree(ModulationRegistry& registry, juce::ValueTree tree) = 0;
    };

    ModulationRegistry(std::shared_ptr<LockWithCounter> state_lock, ZentUndoManager* undo_manager,
                       std::shared_ptr<ParamRegistry> param_registry, std::shared_ptr<ModSrcProvider> provider);

    /// One undo step each. Adding does not look for an existing modulation: ask `has_modulation` first.
    void add_modulation(const juce::String& src_uuid, const juce::String& dest_uuid, float depth);
    void remove_modulation(const juce::String& src_uuid, const juce::String& dest_uuid);

    /// These join the caller's undo step. Call them while the source or the parameters are still in the state.
    void remove_modulations_from(const juce::String& src_uuid);
    void remove_modulations_to(const juce::String& dest_uuid);
    void remove_modulations_to_params_of(const juce::ValueTree& owner);

    bool has_modulation(const juce::String& src_uuid, const juce::String& dest_uuid) const;

    /// Null when there is none.
    std::shared_ptr<Modulation> get_modulation(const juce::String& src_uuid, const juce::String& dest_uuid) const;
    juce::Array<ModulationInfo> get_modulations_of_src(const juce::String& src_uuid) const;

    /// The sum of a destination's modulations, leaving out those whose source is not running.
    std::shared_ptr<ModValueOffsetComputer> create_offset_computer(const juce::String& dest_uuid) const;

    void add_sanitizer(std::shared_ptr<ISanitizer> sanitizer) { sanitizers.push_back(std::move(sanitizer)); }
    void run_sanitizers();

    juce::ValueTree get_tree() override { return tree; }

    /// A strip of the state that is being loaded has left out this source: the load leaves out its modulations too.
    void leave_out_modulations_from(const juce::String& src_uuid) { left_out_sources.insert(src_uuid); }

    /// Drops the loaded modulations whose destination is not registered, or whose source was left out.
    bool read_tree(juce::ValueTree loaded) override;
    void on_load_begin() override { left_out_sources.clear(); }
    void complete_load() override { left_out_sources.clear(); }
    void on_state_child_added(juce::ValueTree& parent, juce::ValueTree& child) override;
    void on_state_child_removed(juce::ValueTree& parent, juce::ValueTree& child, int index) override;

    /// Source and destination; emitted once the lookups give the new answer.
    Signal<juce::String, juce::String> _on_modulation_added{"ModulationRegistry::_on_modulation_added"};
    Signal<juce::String, juce::String> _on_modulation_removed{"ModulationRegistry::_on_modulation_removed"};

private:
    struct ModulationKey {
        juce::String src_uuid;
        juce::String dest_uuid;

        static ModulationKey of(const juce::ValueTree& node);
        bool operator==(const ModulationKey&) const = default;
        bool operator<(const ModulationKey& other) const;
    };

    void follow_last_node_of(const ModulationKey& key);
    void remove_nodes_with(const juce::Identifier& property, const juce::String& uuid);

    std::shared_ptr<LockWithCounter> state_lock;
    ZentUndoManager* undo_manager;
    std::shared_ptr<ParamRegistry> param_registry;
    std::shared_ptr<ModSrcProvider> provider;
    juce::ValueTree tree;
    std::map<ModulationKey, std::shared_ptr<Modulation>> modulations;
    std::vector<std::shared_ptr<ISanitizer>> sanitizers;
    std::set<juce::String> left_out_sources;
};

} // namespace zent
