/*
 * Walks through the chunks of a RIFF/WAVE file until it meets the samples, then hands the stream
 * to a reader that converts them to floats on demand. The format chunk must come before the data,
 * because its fields decide whether and how the data can be read. The opening function also sets
 * the reader's public fields, and `readSamples` depends on the channel count among them. After
 * that, each read seeks for itself, so blocks may be requested in any order.
 */
#include "core/wav_reader.h"

#include "core/file_input.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace zent {
namespace {

constexpr int PCM = 1;
constexpr int IEEE_FLOAT = 3;
constexpr int EXTENSIBLE = 0xfffe;
// A real file holds a few dozen chunks; a damaged one may hold any number, each of at least its 8 bytes of header,
// which a buffered stream reads at little cost.
constexpr int STREAM_BUFFER_BYTES = 1 << 16;

class WavReader : public juce::AudioFormatReader {
public:
    /// Hands out floats, whatever the file stores.
    WavReader(juce::InputStream* stream, juce::int64 data_start, int bytes_per_sample, bool stores_floats)
        : juce::AudioFormatReader(stream, "WAV file"), data_start(data_start), bytes_per_sample(bytes_per_sample),
          stores_floats(stores_floats) {
        // Tells JUCE that the int pointers passed to `readSamples` point at floats.
        usesFloatingPointData = true;
    }

    bool readSamples(int* const* dest_channels, int num_dest_channels, int start_in_dest, juce::int64 start_in_file,
                     int num_samples) override {
        // A frame is one sample of every channel, interleaved: 6 bytes for 24-bit stereo, so frame
        // 100 starts 600 bytes after `data_start`.
        const auto frame_bytes = static_cast<size_t>(bytes_per_sample) * numChannels;
        std::vector<char> frames(frame_bytes * static_cast<size_t>(std::max(num_samples, 0)));
        // Stays 0 if the seek or the read fails, and the whole block then becomes silence.
        size_t got = 0;
        if (num_samples > 0 && input->setPosition(data_start + start_in_file * static_cast<juce::int64>(frame_bytes)))
            got = static_cast<size_t>(std::max(input->read(frames.data(), static_cast<int>(frames.size())), 0));

        for (int channel = 0; channel < num_dest_channels; ++channel) {
            // JUCE passes null for a channel that the caller does not want.
            if (dest_channels[channel] == nullptr)
                continue;
            auto* out = reinterpret_cast<float*>(dest_channels[channel] + start_in_dest);
            for (int i = 0; i < num_samples; ++i) {
                // A destination beyond the file's channels repeats the last one: for a mono file,
                // channel 1 gives min(1, 0) = 0 and gets the same samples as channel 0.
                const size_t at = static_cast<size_t>(i) * frame_bytes +
                                  static_cast<size_t>(std::min(channel, static_cast<int>(numChannels) - 1)) *
                                      static_cast<size_t>(bytes_per_sample);
                // What the file lacks of its claimed length is silence.
                out[i] = at + static_cast<size_t>(bytes_per_sample) <= got ? sample_at(frames.data() + at) : 0.0f;
            }
        }
        return true;
    }

private:
    // Decodes one little-endian sample; integers are divided by half their range, so they land in
    // [-1, 1). Floats are passed on unscaled and may exceed that. The bytes may lie at any
    // address, hence the `memcpy`.
    float sample_at(const char* bytes) const {
        if (stores_floats) {
            if (bytes_per_sample == 8) {
                double value = 0.0;
                std::memcpy(&value, bytes, sizeof(value));
                return static_cast<float>(juce::ByteOrder::swapIfBigEndian(value));
            }
            float value = 0.0f;
            std::memcpy(&value, bytes, sizeof(value));
            return juce::ByteOrder::swapIfBigEndian(value);
        }
        const auto* b = reinterpret_cast<const juce::uint8*>(bytes);
        switch (bytes_per_sample) {
        case 1:
            // 8-bit WAV samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255
            // gives about 0.992.
            return (b[0] - 128) / 128.0f;
        case 2:
            return static_cast<float>(static_cast<juce::int16>(juce::ByteOrder::littleEndianShort(b))) / 32768.0f;
        case 3:
            // JUCE extends the sign of the 24-bit value, so no cast to a signed type is needed,
            // unlike in the other cases.
            return static_cast<float>(juce::ByteOrder::littleEndian24Bit(b)) / 8388608.0f;
        default:
            return static_cast<float>(static_cast<juce::int32>(juce::ByteOrder::littleEndianInt(b))) / 2147483648.0f;
        }
    }

    const juce::int64 data_start;
    const int bytes_per_sample;
    const bool stores_floats;
};

// The fields of the format chunk that matter here. The zeros mean that none has been read yet, and
// `is_readable` refuses them.
struct Format {
    int tag = 0;
    int channels = 0;
    int sample_rate = 0;
    int bits = 0;
};

// Also guards the later division by the frame size, since it lets through only positive channel
// counts and at least 8 bits. PCM of 24 bits passes, of 12 bits it does not, as samples must fill
// whole bytes.
bool is_readable(const Format& format) {
    if (format.channels <= 0 || format.sample_rate <= 0)
        return false;
    if (format.tag == IEEE_FLOAT)
        return format.bits == 32 || format.bits == 64;
    return format.tag == PCM && format.bits % 8 == 0 && format.bits >= 8 && format.bits <= 32;
}

} // namespace

std::unique_ptr<juce::AudioFormatReader> open_wav_reader(const juce::File& file) {
    auto file_stream = open_file_input(file);
    if (file_stream == nullptr)
        return nullptr;
    auto stream = std::make_unique<juce::BufferedInputStream>(file_stream.release(), STREAM_BUFFER_BYTES, true);

    char tag[4];
    const auto read_tag = [&] { return stream->read(tag, 4) == 4; };
    if (!read_tag() || std::memcmp(tag, "RIFF", 4) != 0)
        return nullptr;
    // The RIFF size, read only to get past it.
    stream->readInt();
    if (!read_tag() || std::memcmp(tag, "WAVE", 4) != 0)
        return nullptr;

    // The chunks as they are, to the end of the file: the size in the RIFF header may be wrong, as it is in files
    // that were not finished.
    Format format;
    while (read_tag()) {
        // Unsigned, so that a chunk of 2 GB or more does not get a negative length.
        const auto length = static_cast<juce::uint32>(stream->readInt());
        const auto start = stream->getPosition();
        if (std::memcmp(tag, "fmt ", 4) == 0 && length >= 16) {
            format.tag = static_cast<juce::uint16>(stream->readShort());
            format.channels = stream->readShort();
            format.sample_rate = stream->readInt();
            // The byte rate (4 bytes) and the block alignment (2), neither of which is needed.
            stream->skipNextBytes(6);
            format.bits = stream->readShort();
            // The extensible form gives the real format as the first two bytes of its sub-format's GUID.
            if (format.tag == EXTENSIBLE && length >= 40) {
                // Skips the extension's size, the valid bits and the channel mask, from offset 16
                // to the GUID at offset 24.
                stream->skipNextBytes(8);
                format.tag = static_cast<juce::uint16>(stream->readShort());
            }
        } else if (std::memcmp(tag, "data", 4) == 0) {
            if (!is_readable(format))
                return nullptr;
            const int bytes_per_sample = format.bits / 8;
            // The header may claim more than the file holds, so the smaller of the two counts.
            const auto available = std::min<juce::int64>(length, stream->getTotalLength() - start);
            // The reader now owns the stream and deletes it, as JUCE's readers do.
            auto reader =
                std::make_unique<WavReader>(stream.release(), start, bytes_per_sample, format.tag == IEEE_FLOAT);
            reader->sampleRate = format.sample_rate;
            reader->numChannels = static_cast<unsigned int>(format.channels);
            reader->bitsPerSample = static_cast<unsigned int>(format.bits);
            // Rounds down to whole frames: 1,000 bytes of 24-bit stereo give 166, and the last 4
            // bytes are dropped.
            reader->lengthInSamples = available / (bytes_per_sample * format.channels);
            return reader;
        }
        // Chunks are padded to an even length, so one of 5 bytes takes up 6. Seeking from `start`
        // makes it irrelevant how much of the chunk was read above.
        if (!stream->setPosition(start + length + (length & 1)))
            return nullptr;
    }
    return nullptr;
}

} // namespace zent
