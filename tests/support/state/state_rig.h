/*
 * Builds a real state holder around a processor with empty processing, so that state can be saved
 * to and loaded from memory. The parameter state and the holder share one lock and one undo
 * manager, which the rig owns. `editor_open` is read each time the holder asks, so a test can
 * change it between calls.
 */
#pragma once

#include "state/parameter_state.h"
#include "state/the_state.h"

#include <functional>
#include <memory>

namespace zent {

/// A processor that only carries parameters.
class BareProcessor : public juce::AudioProcessor {
public:
    const juce::String getName() const override { return "Bare"; }
    void prepareToPlay(double, int) override {}
    void releaseResources() override {}
    void processBlock(juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram(int) override {}
    const juce::String getProgramName(int) override { return {}; }
    void changeProgramName(int, const juce::String&) override {}
    void getStateInformation(juce::MemoryBlock&) override {}
    void setStateInformation(const void*, int) override {}
};

/// A state holder with all it needs, for testing parts and listeners without a model.
struct StateRig {
    using Layout = juce::AudioProcessorValueTreeState::ParameterLayout;

    explicit StateRig(Layout layout = {}) : parameter_state(processor, undo_manager, state_lock, std::move(layout)) {}

    juce::MemoryBlock save() {
        juce::MemoryBlock bytes;
        state.write_state(bytes, false);
        return bytes;
    }

    void load(const juce::MemoryBlock& bytes) {
        state.read_state(bytes.getData(), static_cast<int>(bytes.getSize()), false);
    }

    /// What the holder is told of an editor.
    bool editor_open = false;

    // The order of these members matters: they are built from the top down and destroyed in
    // reverse, and the later ones are given references to the earlier ones.
    Logging log;
    BareProcessor processor;
    ZentUndoManager undo_manager{log};
    UserMessage user_message;
    std::shared_ptr<LockWithCounter> state_lock = std::make_shared<LockWithCounter>();
    ParameterState parameter_state;
    // Both callbacks capture `this`, so the rig must stay where it was built for as long as the
    // holder may call them.
    TheState state{{.log = log,
                    .state_lock = state_lock,
                    .parameter_state = parameter_state,
                    .undo_manager = undo_manager,
                    .user_message = user_message,
                    .reset_host_params =
                        [this] {
                            // JUCE gives the default in its normalised range of 0 to 1, which is
                            // also what the notifying setter takes, so no conversion is needed.
                            for (auto* parameter : processor.getParameters())
                                parameter->setValueNotifyingHost(parameter->getDefaultValue());
                        },
                    .has_open_editor = [this] { return editor_open; }}};
};

} // namespace zent
