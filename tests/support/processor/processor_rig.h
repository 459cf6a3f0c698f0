#pragma once

#include "params/param_registry.h"
#include "processor/tarvo_model.h"
#include "processor/tarvo_processor.h"
#include "state/parameter_state.h"
#include "state/the_state.h"

namespace zent {

/// A real, prepared instance in this process, driven as a host would drive it. Put a `FreshHome` before it if the
/// test must not see the files of others.
struct ProcessorRig {
    explicit ProcessorRig(double sample_rate = 48000.0, int block_size = 256, TarvoProcessor::EditorMaker = {});

    void prepare(double sample_rate, int block_size);

    /// Renders the next `num_samples` in blocks. The events' positions count from the first of those samples.
    juce::AudioBuffer<float> render(int num_samples, const juce::MidiBuffer& midi = {});

    /// By a host parameter's id or a dynamic one's object id, in real units.
    void set(const juce::String& key, float value);
    float get(const juce::String& key) const;

    juce::MemoryBlock save();
    void load(const juce::MemoryBlock& bytes);
    void load(const juce::ValueTree& state);

    /// A copy of the state tree without what only describes this session: the unsaved mark and the patch's path.
    juce::ValueTree snapshot();

    TarvoProcessor processor;
    TarvoModel& model = processor.get_tarvo_model();
    TheState& state = *model.state;
    ZentUndoManager& undo_manager = model.undo_manager;
};

} // namespace zent
