#pragma once

#include "core/log.h"
#include "core/playhead.h"
#include "core/release_pool.h"
#include "core/user_message.h"
#include "dsp/audio_buffers.h"
#include "processor/message_lock.h"
#include "processor/note_table.h"
#include "state/zent_undo_manager.h"
#include "storage/settings.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>
#include <optional>

namespace zent {

class Model;

/// What the host talks to. It owns the services of one instance, and hands audio and state on to a model.
///
/// The host may construct, destroy, save and load on any thread: these take the message-manager lock.
class PluginProcessor : public juce::AudioProcessor, public Logging, private juce::Timer {
private:
    /// Gives what the instance freed back to the system, once the last of its members has gone.
    struct FreedMemoryReturn {
        ~FreedMemoryReturn();
    } freed_memory_return;

protected:
    /// Held from the first member's construction until the derived constructor lets go, and again from the start of
    /// the derived destructor until the last member has gone, so that no timer sees half an instance.
    std::optional<MessageLock> lifecycle_lock{std::in_place};

private:
    const juce::SharedResourcePointer<ReleasePool> release_pool;

public:
    static constexpr int chunk_size = MAX_BLOCK_SIZE;
    static constexpr int num_voices = 64;

    PluginProcessor();
    ~PluginProcessor() override;

    virtual std::shared_ptr<Model> get_model() = 0;

    void prepareToPlay(double sample_rate, int max_block_size) override;
    void releaseResources() override {}
    void reset() override;
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    /// Silence, since an instrument has nothing to pass through. Notes sounding when the bypass begins are let go,
    /// so that one whose key is released meanwhile does not hang on afterwards.
    void processBlockBypassed(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    using juce::AudioProcessor::processBlockBypassed;

    void getStateInformation(juce::MemoryBlock& destination) override;
    void setStateInformation(const void* data, int size) override;

    const juce::String getName() const override;
    bool isBusesLayoutSupported(const BusesLayout& layout) const override;
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    bool supportsMPE() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override { return create_ui(); }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram(int) override {}
    const juce::String getProgramName(int) override { return "USE PRESET CHOOSER IN PLUGIN"; }
    void changeProgramName(int, const juce::String&) override {}

    /// Shared by all instances, and re-read every second. Message thread.
    const std::unique_ptr<SettingsFile> settings;
    const std::shared_ptr<ZentUndoManager> undo_manager = std::make_shared<ZentUndoManager>(*this);
    const std::shared_ptr<Playhead> playhead = std::make_shared<Playhead>();
    const std::shared_ptr<UserMessage> user_message = std::make_shared<UserMessage>();

    /// The incoming notes, for the editor to poll.
    NoteTable note_table;

    /// Each editor counts itself here for as long as it exists.
    std::atomic<int> open_editors{0};

    /// The height at which the editor was last closed, or -1. Never saved. Message thread.
    int stored_editor_height = -1;

protected:
    virtual juce::AudioProcessorEditor* create_ui() = 0;

private:
    void log_build();
    void create_note_instrument();
    void track_notes(const juce::MidiBuffer& midi);
    void fill_chunk_midi(const juce::MidiBuffer& midi, int start, int length);
    void timerCallback() override;

    juce::MidiBuffer chunk_midi;
    juce::MPEInstrument note_instrument; ///< Feeds `note_table`. Audio thread only.
    std::atomic<bool> is_bypassed{false};
};

} // namespace zent
