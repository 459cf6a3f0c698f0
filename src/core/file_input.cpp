#include "core/file_input.h"

#include "core/log.h"
#include "platform/regular_file.h"

#include <algorithm>

namespace zent {
namespace {

void log_too_large(const juce::File& file, juce::int64 num_bytes, juce::int64 max_bytes) {
    LogFile::static_error("Passed over " + file.getFullPathName() + " - it holds " + juce::String(num_bytes) +
                          " bytes, more than the " + juce::String(max_bytes) + " that such a file may hold");
}

} // namespace

std::unique_ptr<juce::InputStream> open_file_input(const juce::File& file, juce::int64 max_bytes) {
    auto opened = open_regular_file(file);
    if (opened.kind != FileKind::MISSING && opened.kind != FileKind::REGULAR_FILE)
        LogFile::static_error("Passed over " + file.getFullPathName() + " - it is " +
                              (opened.kind == FileKind::FOLDER ? "a folder" : "no regular file") +
                              ", and only regular files are read");
    if (opened.stream != nullptr && opened.stream->getTotalLength() > max_bytes) {
        log_too_large(file, opened.stream->getTotalLength(), max_bytes);
        return nullptr;
    }
    return std::move(opened.stream);
}

std::optional<juce::MemoryBlock> read_file_bytes(const juce::File& file, juce::int64 max_bytes) {
    const auto stream = open_file_input(file, max_bytes);
    if (stream == nullptr)
        return std::nullopt;

    // JUCE reads up to the size found at opening. A file that shows none, as some file systems' files do, is read up to
    // one byte more than may be there, which shows one too large.
    juce::MemoryBlock bytes;
    const auto length = stream->getTotalLength();
    if (length > 0 && length <= max_bytes) {
        // Straight into the block, up to the size found at opening: JUCE's own reading passes every byte through a
        // buffer of its own, and a lane source has megabytes.
        bytes.setSize(static_cast<size_t>(length), false);
        auto* place = static_cast<char*>(bytes.getData());
        for (juce::int64 done = 0; done < length;) {
            const auto chunk = static_cast<int>(std::min<juce::int64>(length - done, 1 << 30));
            const auto num_read = stream->read(place + done, chunk);
            if (num_read <= 0)
                return std::nullopt;
            done += num_read;
        }
        return bytes;
    }
    const auto num_read = stream->readIntoMemoryBlock(bytes, std::min(max_bytes, NO_SIZE_LIMIT - 1) + 1);
    if (static_cast<juce::int64>(num_read) > max_bytes) {
        log_too_large(file, static_cast<juce::int64>(num_read), max_bytes);
        return std::nullopt;
    }
    if (static_cast<juce::int64>(num_read) < length)
        return std::nullopt;
    return bytes;
}

std::optional<juce::String> read_file_text(const juce::File& file, juce::int64 max_bytes) {
    const auto bytes = read_file_bytes(file, max_bytes);
    if (!bytes)
        return std::nullopt;
    return juce::String::createStringFromData(bytes->getData(), static_cast<int>(bytes->getSize()));
}

} // namespace zent
