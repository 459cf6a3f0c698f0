/*
 * Connects the host's callbacks to a model. An audio block is cut into chunks of at most
 * `chunk_size`, and each is rendered with its own share of the MIDI and copied to the host's
 * buffer. The same MIDI drives a note tracker, whose notes are published for display. State calls
 * take the message lock before they reach the model, and a timer re-reads the settings.
 * `get_model` is pure virtual, so it must not be called from the constructor or destructor here.
 */
#include "processor/plugin_processor.h"

#include "platform/freed_memory.h"
#include "processor/model.h"
#include "processor/self_check.h"
#include "storage/locations.h"
#include "storage/settings.h"
#include "vocabulary/product.h"

#include <algorithm>

namespace zent {
namespace {

constexpr int SETTINGS_RELOAD_MS = 1000;

/// Room for about 14000 events in one chunk: three MPE controllers on all 16 channels at every sample.
constexpr std::size_t CHUNK_MIDI_BYTES = 128 * 1024;

/// Nothing here reads system-exclusive messages, and JUCE allocates to look at a long one.
bool is_short_message(const juce::MidiMessageMetadata& event) {
    // Channel messages have at most three bytes, so notes, controllers and pitch bends all pass.
    return event.numBytes <= 3;
}

} // namespace

PluginProcessor::PluginProcessor()
    : juce::AudioProcessor(BusesProperties().withOutput("Output", juce::AudioChannelSet::stereo(), true)),
      Logging(NewInstance{}), settings(open_settings_file()) {
    log_build();
    if (is_apart_from_damaged_file(*settings))
        user_message->post_error_for_display("The settings file is damaged: nothing is kept, and no pack taken from "
                                             "Downloads, until it is mended or deleted: " +
                                             settings_file().getFullPathName());
    create_note_instrument();
    // Reserved here so that adding events on the audio thread need not allocate; clearing the
    // buffer keeps its storage.
    chunk_midi.ensureSize(CHUNK_MIDI_BYTES);
    startTimer(SETTINGS_RELOAD_MS);
}

// Runs last because its member is declared first in the class, and members are destroyed in
// reverse order. It must stay at the top.
PluginProcessor::FreedMemoryReturn::~FreedMemoryReturn() {
    return_freed_memory();
}

PluginProcessor::~PluginProcessor() {
    // Stopped while the settings that the callback uses still exist.
    stopTimer();
}

void PluginProcessor::timerCallback() {
    reload_settings(*settings);
}

void PluginProcessor::log_build() {
    write(juce::String("Loaded as ") + getWrapperTypeDescription(wrapperType));
    write("COMPILATION TIMESTAMP: --------------------- " + juce::Time::getCompilationDate().toString(true, true) +
          " ---------------------------------");
    if (!juce::SystemStats::hasSSE())
        error("CPU does not support SIMD version of the plugin. ");
    if (has_simd_errors())
        error("Implementation error(s) in SIMD. ");
}

void PluginProcessor::create_note_instrument() {
    juce::MPEZoneLayout layout;
    // Channel 1 is the master and channels 2 to 16 are the members. Bends reach 48 semitones on a
    // member channel and 24 on the master.
    layout.setLowerZone(15, 48, 24);
    note_instrument.setZoneLayout(layout);
    note_instrument.setPitchbendTrackingMode(juce::MPEInstrument::allNotesOnChannel);
}

const juce::String PluginProcessor::getName() const {
    return PRODUCT_NAME;
}

bool PluginProcessor::isBusesLayoutSupported(const BusesLayout& layout) const {
    const auto output = layout.getMainOutputChannelSet();
    // Any main input is refused. A disabled output is accepted, and then `processBlock` may have
    // no channels to copy to.
    return layout.getMainInputChannels() == 0 && (output.isDisabled() || output == juce::AudioChannelSet::stereo());
}

// The host's block size is ignored, since `processBlock` cuts blocks of any length into chunks.
void PluginProcessor::prepareToPlay(double sample_rate, int) {
    get_model()->prepare(sample_rate);
}

void PluginProcessor::reset() {
    get_model()->reset();
}

void PluginProcessor::processBlockBypassed(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) {
    buffer.clear();
    midi.clear();
    // `exchange` returns the earlier value, so this runs only in the first bypassed block.
    // `processBlock` clears the flag, which arms it again.
    if (!is_bypassed.exchange(true)) {
        get_model()->reset();
        note_instrument.releaseAllNotes();
        // Published here because `track_notes` is not called during bypass, and the display would
        // go on showing the released notes.
        note_table.publish(note_instrument);
    }
}

void PluginProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) {
    const juce::ScopedNoDenormals no_denormals;
    is_bypassed = false;
    playhead->update(getPlayHead());
    track_notes(midi);

    const auto model = get_model();
    const int num_channels = std::min(buffer.getNumChannels(), 2);
    // If the chunk size were 256, a block of 600 samples would be rendered as 256, 256 and 88.
    for (int start = 0; start < buffer.getNumSamples(); start += chunk_size) {
        const int length = std::min(chunk_size, buffer.getNumSamples() - start);
        fill_chunk_midi(midi, start, length);
        model->render(chunk_midi, length);
        for (int channel = 0; channel < num_channels; ++channel)
            buffer.copyFrom(channel, start, model->output.channels[static_cast<std::size_t>(channel)], length);
    }
    // Emptied only after the last chunk, as each one reads from it. The host takes its MIDI output
    // from this same buffer.
    midi.clear();
}

void PluginProcessor::track_notes(const juce::MidiBuffer& midi) {
    // Without events the notes have not changed, so the page published last still holds.
    if (midi.isEmpty())
        return;

    for (const auto event : midi)
        if (is_short_message(event))
            note_instrument.processNextMidiEvent(event.getMessage());
    note_table.publish(note_instrument);
}

void PluginProcessor::fill_chunk_midi(const juce::MidiBuffer& midi, int start, int length) {
    chunk_midi.clear();
    // Starts at the first event at or after `start`; those from `start + length` on are left for
    // the next chunk. Positions become relative to the chunk: an event at 300 in a chunk that
    // starts at 256 goes in at 44.
    for (auto position = midi.findNextSamplePosition(start); position != midi.cend(); ++position) {
        const auto event = *position;
        if (event.samplePosition >= start + length)
            break;
        if (is_short_message(event))
            chunk_midi.addEvent(event.data, event.numBytes, event.samplePosition - start);
    }
}

void PluginProcessor::getStateInformation(juce::MemoryBlock& destination) {
    const MessageLock lock;
    get_model()->get_state(destination);
}

void PluginProcessor::setStateInformation(const void* data, int size) {
    const MessageLock lock;
    get_model()->set_state(data, size);

    // A load replaces every effect, and the cloud reverb alone holds about 20 MB of delay lines at 48 kHz. Left to the
    // pool's timer, the replaced units of a quick run of loads would pile up for up to a second, and each new one would
    // take fresh pages from the system.
    if (juce::MessageManager::existsAndIsLockedByCurrentThread())
        release_pool->sweep();
}

} // namespace zent
