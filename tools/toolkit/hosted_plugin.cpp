/*
 * Loads a VST3 plug-in through JUCE's hosting and plays it offline. The constructor finds the
 * library, makes the instance and prepares it, or throws, so every other method can rely on a
 * loaded plug-in. State passes through the XML envelope of JUCE's hosting in both directions, and
 * render cuts a request into blocks of the prepared size.
 */
#include "toolkit/hosted_plugin.h"

#include <stdexcept>

namespace zent {

HostedPlugin::HostedPlugin(const juce::File& bundle, double sample_rate, int block_size) {
    juce::VST3PluginFormat format;

    // On Windows JUCE takes the library inside a bundle, and not its folder.
    auto path = bundle.getFullPathName();
    // For a folder X.vst3 this gives X.vst3/Contents/x86_64-win/X.vst3.
    if (bundle.isDirectory() && !format.fileMightContainThisPluginType(path))
        path = bundle.getChildFile("Contents/x86_64-win").getChildFile(bundle.getFileName()).getFullPathName();

    juce::OwnedArray<juce::PluginDescription> types;
    if (bundle.exists())
        format.findAllTypesForFile(types, path);
    if (types.isEmpty())
        throw std::runtime_error("no VST3 plug-in at " + path.toStdString());

    // A bundle may list several types; the first one is used.
    plugin_description = *types.getFirst();
    juce::String error;
    plugin = format.createInstanceFromDescription(plugin_description, sample_rate, block_size, error);
    if (plugin == nullptr)
        throw std::runtime_error("cannot load " + path.toStdString() + ": " + error.toStdString());
    prepare(sample_rate, block_size);
}

HostedPlugin::~HostedPlugin() {
    plugin->releaseResources();
}

void HostedPlugin::prepare(double sample_rate, int block_size) {
    plugin->releaseResources();
    plugin->setRateAndBufferSizeDetails(sample_rate, block_size);
    plugin->prepareToPlay(sample_rate, block_size);
}

juce::MemoryBlock HostedPlugin::get_state() const {
    juce::MemoryBlock wrapped, state;
    plugin->getStateInformation(wrapped);
    // Data that does not parse as XML leaves the state empty. The text is in MemoryBlock's own
    // base64 form, which starts with the size, so it has to be read and written by that class.
    if (const auto xml = juce::AudioProcessor::getXmlFromBinary(wrapped.getData(), static_cast<int>(wrapped.getSize())))
        state.fromBase64Encoding(xml->getChildElementAllSubText("IComponent", {}));
    return state;
}

void HostedPlugin::set_state(const juce::MemoryBlock& state) {
    juce::XmlElement xml("VST3PluginState");
    xml.createNewChildElement("IComponent")->addTextElement(state.toBase64Encoding());
    juce::MemoryBlock wrapped;
    juce::AudioProcessor::copyXmlToBinary(xml, wrapped);
    plugin->setStateInformation(wrapped.getData(), static_cast<int>(wrapped.getSize()));
}

void HostedPlugin::set_state(const juce::ValueTree& state) {
    juce::MemoryOutputStream bytes;
    state.writeToStream(bytes);
    set_state(bytes.getMemoryBlock());
}

void HostedPlugin::set_tempo(double bpm) {
    transport.position.setBpm(bpm);
    transport.position.setIsPlaying(true);
    transport.position.setTimeInSamples(0);
    // The plug-in keeps a bare pointer. The transport is declared before the plug-in in the class
    // and is therefore destroyed after it.
    plugin->setPlayHead(&transport);
}

juce::AudioBuffer<float> HostedPlugin::render(int num_samples, const juce::MidiBuffer& midi) {
    juce::AudioBuffer<float> output(2, num_samples);
    output.clear();
    juce::MidiBuffer block_midi;
    for (int start = 0; start < num_samples; start += plugin->getBlockSize()) {
        // The last block may be shorter: 600 samples at a block size of 256 become 256, 256 and
        // 88.
        const int length = std::min(plugin->getBlockSize(), num_samples - start);
        // Refers to the output's own memory, so what the plug-in writes is already in place.
        juce::AudioBuffer<float> block(output.getArrayOfWritePointers(), output.getNumChannels(), start, length);
        block_midi.clear();
        // Shifts the events to count from the block's start: one at 300 lands at 44 in the block
        // that starts at 256. Events at or past num_samples are not played.
        block_midi.addEvents(midi, start, length, -start);
        plugin->processBlock(block, block_midi);
    }
    return output;
}

} // namespace zent
