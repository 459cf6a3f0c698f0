#pragma once

#include "core/log.h"
#include "dsp/audio_buffers.h"
#include "storage/settings.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_data_structures/juce_data_structures.h>

#include <memory>

namespace zent {

class FxRegistry;
class LockWithCounter;
class ModSrcProvider;
class ModSrcRegistry;
class ModStripState;
class ModulationRegistry;
class ModulationUpdater;
class ParameterState;
class ParamRegistry;
class PluginProcessor;
class TheState;
class ZentUndoManager;

/// The root of an instance's engine, as far as it is the same for any instrument: what the processor drives, and the
/// parameters and state that everything else is built on. Members are made in the order in which they stand here.
///
/// Message thread, but for the three audio operations and the two state calls.
class Model : public Logging {
public:
    explicit Model(PluginProcessor& processor);
    virtual ~Model();

    virtual void prepare(double sample_rate) = 0;

    /// Silences all voices at once.
    virtual void reset() = 0;

    /// Fills the start of `output`, and empties `midi`. Audio thread.
    virtual void render(juce::MidiBuffer& midi, int num_samples) = 0;

    /// Tells background work that the model is about to go.
    virtual void request_stop() = 0;

    virtual bool uses_xml_state() const { return true; }
    virtual void set_state(const void* data, int size);
    void get_state(juce::MemoryBlock& destination);

    SettingsFile& get_settings() const;

    PluginProcessor& processor;
    ZentUndoManager& undo_manager;
    StereoBuffer output;

    const std::shared_ptr<LockWithCounter> state_lock;
    const std::shared_ptr<ParameterState> parameter_state;
    const std::shared_ptr<ParamRegistry> param_registry;
    const std::shared_ptr<TheState> state;
    const std::shared_ptr<FxRegistry> fx_registry;
    const std::shared_ptr<ModSrcRegistry> mod_src_registry;
    const std::shared_ptr<ModSrcProvider> mod_src_provider;
    const std::shared_ptr<ModulationRegistry> mod_registry;
    const std::shared_ptr<ModulationUpdater> mod_updater;
    const std::shared_ptr<ModStripState> mod_strip;
};

} // namespace zent
