/*
 * Renders the plug-in into a 32-bit WAV file without an audio device. The events come from a MIDI
 * file or from a chord rolled out of the options' notes. Their times are kept in seconds until
 * `render_to_file` turns them into sample positions at the options' rate. The message loop and a
 * short discarded render have to come before the real one.
 */
#include "render.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <optional>
#include <stdexcept>

namespace zent::host {
namespace {

constexpr double NOTE_SPACING_S = 0.4;
constexpr double CHORD_S = 2.0;
constexpr double TAIL_S = 2.0;

/// With a length, the notes are held to its end.
juce::MidiMessageSequence rolled_chord(const std::vector<int>& notes, std::optional<double> length_s) {
    // Four notes start at 0, 0.4, 0.8 and 1.2 s and end together at 4 * 0.4 + 2 = 3.6 s, so even
    // the last one sounds for 2.4 s.
    const double end_s = static_cast<double>(notes.size()) * NOTE_SPACING_S + CHORD_S;
    juce::MidiMessageSequence events;
    double start_s = 0.0;
    for (const int note : notes) {
        events.addEvent(juce::MidiMessage::noteOn(1, note, 0.8f), start_s);
        if (!length_s)
            events.addEvent(juce::MidiMessage::noteOff(1, note), end_s);
        start_s += NOTE_SPACING_S;
    }
    return events;
}

juce::MidiMessageSequence read_midi_file(const juce::File& file) {
    juce::FileInputStream stream(file);
    juce::MidiFile midi;
    if (stream.failedToOpen() || !midi.readFrom(stream))
        throw std::runtime_error("cannot read MIDI from " + file.getFullPathName().toStdString());

    // A MIDI file counts in ticks, while `render_to_file` reads the time stamps as seconds.
    midi.convertTimestampTicksToSeconds();
    juce::MidiMessageSequence events;
    for (int track = 0; track < midi.getNumTracks(); ++track)
        events.addSequence(*midi.getTrack(track), 0.0);
    return events;
}

void write_wav(const juce::File& file, const juce::AudioBuffer<float>& audio, double sample_rate) {
    juce::MemoryBlock bytes;
    std::unique_ptr<juce::AudioFormatWriter> writer(
        juce::WavAudioFormat().createWriterFor(new juce::MemoryOutputStream(bytes, false), sample_rate,
                                               static_cast<unsigned>(audio.getNumChannels()), 32, {}, 0));
    writer->writeFromAudioSampleBuffer(audio, 0, audio.getNumSamples());
    // Destroying the writer completes the WAV header and flushes the stream, so `bytes` may be
    // read only after this.
    writer.reset();
    if (!file.replaceWithData(bytes.getData(), bytes.getSize()))
        throw std::runtime_error("cannot write " + file.getFullPathName().toStdString());
}

} // namespace

void render_to_file(HostedPlugin& plugin, const Options& options) {
    const auto to_samples = [&](double time_s) { return juce::roundToInt(time_s * options.sample_rate); };
    const auto events =
        options.midi == juce::File() ? rolled_chord(options.notes, options.length_s) : read_midi_file(options.midi);
    juce::MidiBuffer midi;
    // Meta events, such as tempo and track names, describe the file and are not meant for an
    // instrument.
    for (const auto* event : events)
        if (!event->message.isMetaEvent())
            midi.addEvent(event->message, to_samples(event->message.getTimeStamp()));

    // The instrument prepares its lanes in the background, and takes them over only while it renders.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(options.wait_ms.value_or(DEFAULT_WAIT_MS));
    // The sound is dropped. At 48 kHz this is 12000 samples in which the instrument can take over
    // what it has prepared.
    plugin.render(to_samples(0.25));

    // Without a given length, the default chord ends at 3.6 s and the file at 5.6 s, which leaves
    // room for the release.
    const int length = to_samples(options.length_s.value_or(events.getEndTime() + TAIL_S));
    write_wav(options.output, plugin.render(length, midi), options.sample_rate);
}

} // namespace zent::host
