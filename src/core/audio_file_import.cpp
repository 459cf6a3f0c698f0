/*
 * Decodes a sound file into a mono or stereo float buffer scaled to a peak of 1, and answers
 * questions about channels and length from the header alone. Files are opened through open_header,
 * which tries JUCE's formats first and a separate WAV reader second. Loading runs once, in the
 * constructor: it checks the header, limits the length, decodes, scales, and only then fills the
 * result fields. The getters copy channels out of that buffer and add silence at the end.
 */
#include "core/audio_file_import.h"

#include "core/array_helpers.h"
#include "core/file_input.h"
#include "core/wav_reader.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

namespace zent {
namespace {

constexpr int STEREO_SAMPLES_MIN_LENGTH = 1000;

// Only loading applies this check. The helpers that count channels and samples report what the
// header says, even for a file that is refused here.
bool is_usable(const juce::AudioFormatReader& reader) {
    return reader.numChannels > 0 && std::isfinite(reader.sampleRate) && reader.sampleRate > 0.0 &&
           reader.lengthInSamples >= 0 && reader.lengthInSamples <= AudioFileImport::MAX_SAMPLES;
}

// A compressed file does not show where it really ends. Only digital silence packs this tightly, and the length is
// 46 minutes at 48 kHz, of which a lane takes the first 30 s.
constexpr juce::int64 MAX_COMPRESSED_SAMPLES_PER_BYTE = 1024;
constexpr juce::int64 MAX_COMPRESSED_SAMPLES = 1 << 27;

/// The header of an unfinished or damaged recording can claim gigabytes, so the file's size has the last word.
int plausible_length(const juce::AudioFormatReader& reader, const juce::File& file) {
    auto length = reader.lengthInSamples;
    const bool is_uncompressed = reader.getFormatName() == juce::WavAudioFormat().getFormatName() ||
                                 reader.getFormatName() == juce::AiffAudioFormat().getFormatName();
    // Multiplying before dividing keeps part bytes: 12-bit stereo gives 3. A result of 0, as for
    // 4-bit mono, falls to the limit for compressed files.
    const auto bytes_per_frame = static_cast<juce::int64>(reader.numChannels) * reader.bitsPerSample / 8;
    // The file's size includes its header, so this is an upper bound: 4044 bytes at 4 per frame
    // allow 1011 frames.
    if (is_uncompressed && bytes_per_frame > 0)
        length = std::min(length, file.getSize() / bytes_per_frame);
    else
        length = std::min({length, file.getSize() * MAX_COMPRESSED_SAMPLES_PER_BYTE, MAX_COMPRESSED_SAMPLES});
    return static_cast<int>(length);
}

void scale_to_unit_peak(juce::AudioBuffer<float>& buffer) {
    const int length = buffer.getNumSamples();
    // Non-finite samples have to go before the peak is measured: a single infinity would make it
    // infinite, and dividing by that would turn every finite sample into 0.
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel) {
        float* samples = buffer.getWritePointer(channel);
        std::replace_if(
            samples, samples + length, [](float sample) { return !std::isfinite(sample); }, 0.0f);
    }

    // One peak for both channels keeps their balance: peaks of 0.5 and 0.25 become 1 and 0.5.
    const float peak = buffer.getMagnitude(0, length);
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        scale_to_peak(buffer.getWritePointer(channel), length, peak);
}

void register_readable_formats(juce::AudioFormatManager& formats) {
    formats.registerBasicFormats();
}

/// As JUCE finds one, by the file's extension, but through `open_file_input`.
std::unique_ptr<juce::AudioFormatReader> create_reader(juce::AudioFormatManager& formats, const juce::File& file) {
    // Each attempt needs a stream of its own, because release() hands it to the format, which
    // deletes it when it can't make a reader (the `true`).
    for (int i = 0; i < formats.getNumKnownFormats(); ++i)
        if (auto* format = formats.getKnownFormat(i); format->canHandleFile(file))
            if (auto stream = open_file_input(file))
                if (auto* reader = format->createReaderFor(stream.release(), true))
                    return std::unique_ptr<juce::AudioFormatReader>(reader);
    return nullptr;
}

std::unique_ptr<juce::AudioFormatReader> open_header(const juce::File& file) {
    juce::AudioFormatManager formats;
    register_readable_formats(formats);
    auto reader = create_reader(formats, file);
    // JUCE's WAV reader refuses samples of 64-bit floats, and ends its walk through the chunks at one of no length, as
    // if the file had no data.
    if (reader == nullptr || reader->lengthInSamples == 0)
        if (auto wav = open_wav_reader(file); wav != nullptr && wav->lengthInSamples > 0)
            return wav;
    // May still be a reader of length 0, when the second reader found no samples either; such a
    // file counts as readable.
    return reader;
}

} // namespace

juce::StringArray readable_audio_formats() {
    juce::AudioFormatManager formats;
    register_readable_formats(formats);
    juce::StringArray names;
    // Cuts the closing " file" off a name, in any case of letters: "WAV file" becomes "WAV".
    for (int i = 0; i < formats.getNumKnownFormats(); ++i)
        names.add(formats.getKnownFormat(i)->getFormatName().upToLastOccurrenceOf(" file", false, true));
    return names;
}

bool is_readable_audio_file(const juce::File& file) {
    return open_header(file) != nullptr;
}

int count_audio_file_channels(const juce::File& file) {
    const auto reader = open_header(file);
    return reader != nullptr ? static_cast<int>(reader->numChannels) : 0;
}

// The header's own claim, without the limits that loading applies, so it can exceed the number of
// samples loaded.
juce::int64 count_audio_file_samples(const juce::File& file) {
    const auto reader = open_header(file);
    return reader != nullptr ? reader->lengthInSamples : 0;
}

double audio_file_seconds(const juce::File& file) {
    const auto reader = open_header(file);
    return reader != nullptr && reader->sampleRate > 0.0
               ? static_cast<double>(reader->lengthInSamples) / reader->sampleRate
               : 0.0;
}

AudioFileImport::AudioFileImport(const juce::File& file, float max_seconds) : path(file.getFullPathName()), file(file) {
    load(max_seconds);
}

// A relative path becomes an empty File, which doesn't exist, so loading ends at once; `path`
// still keeps the text as given.
AudioFileImport::AudioFileImport(const juce::String& path)
    : path(path), file(juce::File::isAbsolutePath(path) ? juce::File(path) : juce::File()) {
    load(0.0f);
}

void AudioFileImport::load(float max_seconds) {
    // Set apart from `loaded`, so that a missing file can be told from one that is there but
    // couldn't be decoded.
    exists = file.existsAsFile();
    if (!exists)
        return;

    try {
        const auto reader = open_header(file);
        if (reader == nullptr || !is_usable(*reader))
            return;

        int length = plausible_length(*reader, file);
        // Counted as the sound is cut to length later on.
        if (max_seconds > 0.0f)
            length = std::min(length, seconds_to_samples(max_seconds, reader->sampleRate));
        // Of a file with more than two channels, only the first two are read.
        juce::AudioBuffer<float> samples(reader->numChannels >= 2 ? 2 : 1, length);
        // A decoder that meets damage stops early: the rest is silence.
        samples.clear();
        reader->read(&samples, 0, length, 0, true, true);
        scale_to_unit_peak(samples);

        // The fields are filled after the last step that can run out of memory, so a failed load
        // leaves none of them half set. From here on `samples` is moved from, hence the channel
        // count comes from `buffer`.
        buffer = std::move(samples);
        is_stereo = buffer.getNumChannels() == 2;
        num_samples = length;
        sample_rate = reader->sampleRate;
        loaded = true;
    } catch (const std::bad_alloc&) {
        // Too long for this machine: `loaded` stays false.
    }
}

juce::Array<float> AudioFileImport::get_channel(int min_length, int extra, float max_seconds, bool first) const {
    int padded_length = std::max(min_length, num_samples + extra);
    // The time limit shortens the padding, never the sound. At 44100 Hz, 0.5 s allow 22050
    // samples: 20000 samples with 5000 extra give 22050, while 30000 stay 30000.
    if (max_seconds > 0.0f)
        padded_length = static_cast<int>(std::min<double>(padded_length, max_seconds * sample_rate));

    juce::Array<float> samples;
    samples.resize(std::max(padded_length, num_samples));
    if (num_samples > 0)
        std::copy_n(buffer.getReadPointer(first || !is_stereo ? 0 : 1), num_samples, samples.begin());
    return samples;
}

juce::Array<float> AudioFileImport::get_left(int min_length, int extra, float max_seconds) const {
    return get_channel(min_length, extra, max_seconds, true);
}

juce::Array<float> AudioFileImport::get_right(int min_length, int extra, float max_seconds) const {
    // For a mono sound this is the left channel again.
    return get_channel(min_length, extra, max_seconds, !is_stereo);
}

int seconds_to_samples(float seconds, double sample_rate) {
    const float samples = static_cast<float>(sample_rate) * seconds;
    // Limited before the cast, as converting a float beyond the range of int is undefined.
    // Negative and NaN products give 0.
    return samples > 0.0f ? static_cast<int>(std::min(samples, static_cast<float>(AudioFileImport::MAX_SAMPLES))) : 0;
}

StereoSamples AudioFileImport::to_stereo_samples(float max_seconds) const {
    // Unlike get_right, this leaves the right side empty for a mono sound instead of repeating the
    // left. A sound of 600 samples gets 400 zeros, unless the time limit allows fewer.
    return {get_left(STEREO_SAMPLES_MIN_LENGTH, 0, max_seconds),
            is_stereo ? get_right(STEREO_SAMPLES_MIN_LENGTH, 0, max_seconds) : juce::Array<float>(), sample_rate};
}

} // namespace zent
