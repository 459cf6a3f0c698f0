#pragma once

#include "core/lock_with_counter.h"
#include "state/zent_undo_manager.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <map>
#include <memory>

namespace zent {

/// The host parameters, and the root of the state tree with one "PARAM" node for each of them.
///
/// It does the exchange between nodes and parameters itself, because JUCE's takes no state lock, trusts stored values,
/// records a change in whatever undo step is open when its timer fires, and takes rounding for an edit, which after an
/// undo costs every redo step.
///
/// All parameters are floats. They may be set on any thread; everything else is for the message thread.
class ParameterState : public juce::AudioProcessorValueTreeState {
public:
    ParameterState(juce::AudioProcessor& owner, ZentUndoManager& undo_manager,
                   std::shared_ptr<LockWithCounter> state_lock, ParameterLayout layout);
    ~ParameterState() override;

    /// Writes every parameter that has moved into its node, through the undo manager. A timer does this too.
    void flush();

    /// A deep copy of the whole state tree with the current parameter values.
    juce::ValueTree snapshot();

    /// Gives the parameters the values of the "PARAM" children of `loaded`, through the undo manager. Unknown ids are
    /// skipped. A value that is not finite gives the default, and any other is limited to the range.
    void load_values(const juce::ValueTree& loaded);

private:
    struct Binding {
        juce::AudioParameterFloat* parameter;
        juce::ValueTree node;
        float synced_value; ///< Where the parameter stood when it last agreed with its node.
    };

    Binding* find_binding(const juce::ValueTree& node);
    void write_node(Binding& binding, float value);
    void write_parameter(Binding& binding, float value);

    void timerCallback() override;
    void valueTreePropertyChanged(juce::ValueTree& node, const juce::Identifier& property) override;

    ZentUndoManager& undo_manager;
    std::shared_ptr<LockWithCounter> state_lock;
    std::map<juce::String, Binding> bindings;
    const Binding* binding_being_written = nullptr;
};

} // namespace zent
