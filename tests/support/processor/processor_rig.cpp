/*
 * Drives a processor through the calls that a host makes: prepare, process block by block, save
 * and restore bytes. Parameters are reached directly through the model instead. The constructor
 * prepares the processor, so a new rig can render at once.
 */
#include "support/processor/processor_rig.h"

#include "state/state_bytes.h"
#include "vocabulary/state_ids.h"

#include <algorithm>
#include <stdexcept>

namespace zent {
namespace {

// Throws on an unknown key, so a misspelt one stops the test in `set` and `get` alike.
PluginParam& find_param(const Model& model, const juce::String& key) {
    if (const auto param = model.param_registry->get(key))
        return *param;
    throw std::invalid_argument("There is no parameter " + key.toStdString());
}

} // namespace

ProcessorRig::ProcessorRig(double sample_rate, int block_size, TarvoProcessor::EditorMaker make_editor)
    : processor(std::move(make_editor)) {
    prepare(sample_rate, block_size);
}

void ProcessorRig::prepare(double sample_rate, int block_size) {
    processor.setRateAndBufferSizeDetails(sample_rate, block_size);
    processor.prepareToPlay(sample_rate, block_size);
}

juce::AudioBuffer<float> ProcessorRig::render(int num_samples, const juce::MidiBuffer& midi) {
    juce::AudioBuffer<float> audio(2, num_samples);
    juce::MidiBuffer block_midi;
    for (int start = 0; start < num_samples; start += processor.getBlockSize()) {
        // The last block may be shorter: 600 samples in blocks of 256 give 256, 256 and 88.
        const int length = std::min(processor.getBlockSize(), num_samples - start);
        // Refers to the memory of `audio` from `start` on, so the processor writes straight into
        // the result.
        juce::AudioBuffer<float> block(audio.getArrayOfWritePointers(), 2, start, length);
        // Takes the events of this block only and counts them from its start: with blocks of 256,
        // one at 300 arrives in the second block at 44.
        block_midi.addEvents(midi, start, length, -start);
        processor.processBlock(block, block_midi);
    }
    return audio;
}

void ProcessorRig::set(const juce::String& key, float value) {
    find_param(model, key).set_value(value);
}

float ProcessorRig::get(const juce::String& key) const {
    return find_param(model, key).get_unmodulated_value();
}

juce::MemoryBlock ProcessorRig::save() {
    juce::MemoryBlock bytes;
    processor.getStateInformation(bytes);
    return bytes;
}

void ProcessorRig::load(const juce::MemoryBlock& bytes) {
    processor.setStateInformation(bytes.getData(), static_cast<int>(bytes.getSize()));
}

void ProcessorRig::load(const juce::ValueTree& tree) {
    // Goes through bytes, so that a tree takes the same way in as a host's state.
    load(state_to_bytes(tree, false));
}

juce::ValueTree ProcessorRig::snapshot() {
    const auto tree = model.parameter_state->snapshot();
    auto parts = tree.getChildWithName(ids::PARTS);
    // `parts` shares its node with `tree`, so the removals show in the result. Left in, these
    // properties could make two snapshots of the same sound differ.
    parts.removeProperty(ids::DIRTY, nullptr);
    parts.removeProperty(ids::PATCH_FILENAME, nullptr);
    return tree;
}

} // namespace zent
