#pragma once

#include "core/locked_shared_ptr.h"
#include "params/plugin_param.h"
#include "state/state_listener.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

namespace zent {

class HostParameter;

/// The index of all parameters: the host's by their id, and those of effects and sources by the object id of their
/// "DYN_PARAM" node. As a listener of the state it follows those nodes through edits, undo and loads.
///
/// The audio thread calls the four modulation functions, which never wait or allocate. All else is for the message
/// thread, though the lookups may be made from any thread that is allowed to wait.
class ParamRegistry : public StateListener, private juce::Timer {
public:
    /// Offsets are recomputed this often, and hold still in between.
    static constexpr int REFRESH_PERIOD_SAMPLES = 512;

    /// `apvts` was made from create_parameter_layout(). `undo` may be null.
    ParamRegistry(juce::AudioProcessorValueTreeState& apvts, juce::UndoManager* undo, int num_voices);
    ~ParamRegistry() override;

    /// Lets go of the host's parameters and of all modulation sources. If the registry may outlive the processor, its
    /// owner calls this once the audio has stopped; otherwise the destructor does.
    void shut_down();

    /// Null for an unknown key.
    std::shared_ptr<PluginParam> get(const juce::String& key) const;
    bool contains(const juce::String& key) const;

    /// The parameter `name` of an effect's or source's node; null if it has none.
    std::shared_ptr<PluginParam> get_dyn_param(const juce::ValueTree& owner, const juce::String& name) const;

    /// get(id) if there is such a key, else get_dyn_param(owner, id).
    std::shared_ptr<PluginParam> get_for_owner(const juce::ValueTree& owner, const juce::String& id) const;

    juce::UndoManager* get_undo_manager() const { return undo; }
    int get_num_voices() const { return static_cast<int>(voice_countdowns.size()); }

    void reset_host_params_to_default();

    /// Registers every "DYN_PARAM" node in `tree`, itself included. A key that is taken stays with its parameter.
    void register_dyn_params(const juce::ValueTree& tree);

    /// Drops the parameters that are bound to the nodes in `tree`.
    void unregister_dyn_params(const juce::ValueTree& tree);

    void on_state_child_added(juce::ValueTree& parent, juce::ValueTree& child) override;
    void on_state_child_removed(juce::ValueTree& parent, juce::ValueTree& child, int index) override;

    /// Call before rendering `num_samples`: refreshes the offsets when their period has run out.
    void tick_modulation(int num_samples);
    void tick_voice_modulation(int voice_index, int num_samples);

    /// Refresh now, and leave the periods running.
    void update_modulation();
    void update_voice_modulation(int voice_index);

private:
    struct Entry;
    struct KeyMap;

    void publish(KeyMap changed);
    void timerCallback() override;

    juce::UndoManager* const undo;
    LockedSharedPtr<KeyMap> params;
    std::vector<std::shared_ptr<HostParameter>> host_values;
    int countdown = -1;
    std::vector<int> voice_countdowns;
};

} // namespace zent
