/*
 * Puts a parameter registry on a real `AudioProcessorValueTreeState`, owned by a processor whose
 * methods do nothing. `ParamRig` listens to the state tree and passes child nodes that come and go
 * to the registry. JUCE calls tree listeners at once, so the parameters of a node are registered
 * by the time `add` returns.
 */
#pragma once

#include "core/release_pool.h"
#include "params/param_registry.h"
#include "params/parameter_layout.h"
#include "state/zent_undo_manager.h"
#include "vocabulary/product.h"

namespace zent {

/// A processor that does nothing but own parameters.
struct ParamOwner : juce::AudioProcessor {
    const juce::String getName() const override { return "Parameters"; }
    void prepareToPlay(double, int) override {}
    void releaseResources() override {}
    using juce::AudioProcessor::processBlock;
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

/// The real host parameters and a registry that follows the state tree, with no state holder or model around them.
struct ParamRig : private juce::ValueTree::Listener {
    static constexpr int NUM_VOICES = 64;

    // The body runs after all members are built, so the registry exists before the first callback
    // can arrive.
    ParamRig() { apvts.state.addListener(this); }

    ~ParamRig() override {
        // Listening ends first, so that no change to the tree reaches a registry that has shut
        // down.
        apvts.state.removeListener(this);
        registry->shut_down();
    }

    /// Hangs a node in the state without an undo step, which registers its parameters.
    juce::ValueTree add(const juce::ValueTree& node) {
        apvts.state.appendChild(node, nullptr);
        // A `ValueTree` is a handle to shared data, so the caller holds the node that now hangs in
        // the state, and editing it edits the state.
        return node;
    }

    juce::SharedResourcePointer<ReleasePool> release_pool;
    // The order of these members matters: `apvts` refers to the processor and the undo manager,
    // and the registry to `apvts`. Each is built after what it refers to and destroyed before it.
    ParamOwner processor;
    ZentUndoManager undo{Logging()};
    juce::AudioProcessorValueTreeState apvts{processor, &undo, PLUGIN_STATE_TYPE, create_parameter_layout()};
    std::shared_ptr<ParamRegistry> registry = std::make_shared<ParamRegistry>(apvts, &undo, NUM_VOICES);

private:
    void valueTreeChildAdded(juce::ValueTree& parent, juce::ValueTree& child) override {
        // A listener on the root also hears of nodes added deeper down, so the parent is passed on
        // to tell where the child went.
        registry->on_state_child_added(parent, child);
    }
    void valueTreeChildRemoved(juce::ValueTree& parent, juce::ValueTree& child, int index) override {
        // The child has already left the tree at this point, so its old place is known only from
        // the parent and the index.
        registry->on_state_child_removed(parent, child, index);
    }
};

} // namespace zent
