#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace zent {

/// One instance of a VST3 bundle, loaded the way a host loads it. Make and destroy it on the message thread.
class HostedPlugin {
public:
    /// Loads and prepares the plug-in. Throws `std::runtime_error` with the reason if it cannot.
    explicit HostedPlugin(const juce::File& bundle, double sample_rate = 48000.0, int block_size = 256);
    ~HostedPlugin();

    juce::AudioPluginInstance& instance() const { return *plugin; }
    const juce::PluginDescription& description() const { return plugin_description; }

    void prepare(double sample_rate, int block_size);

    /// The plug-in's own state bytes, as in a patch file, without the XML that JUCE's hosting wraps them in.
    juce::MemoryBlock get_state() const;
    void set_state(const juce::MemoryBlock& state);
    void set_state(const juce::ValueTree& state);

    /// Reports a running transport at this tempo from now on. Until then the plug-in has no play head.
    void set_tempo(double bpm);

    /// Renders the next `num_samples` in blocks. The events' positions count from the first of those samples.
    juce::AudioBuffer<float> render(int num_samples, const juce::MidiBuffer& midi = {});

private:
    struct Transport : juce::AudioPlayHead {
        juce::Optional<PositionInfo> getPosition() const override { return position; }
        PositionInfo position;
    };

    Transport transport;
    juce::PluginDescription plugin_description;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
};

} // namespace zent
