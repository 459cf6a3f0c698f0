/*
 * Opens a regular file and hands it out as a JUCE stream that owns the descriptor. The path is
 * checked first, then the opened descriptor, and only a file that passes both reaches the stream.
 * On each failure after the opening, the descriptor is closed here; after success, the stream's
 * destructor does it.
 */
#include "platform/regular_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zent {
namespace {

// Its own position has to match the descriptor's offset, so both move together in each seek and
// read.
class DescriptorInput final : public juce::InputStream {
public:
    DescriptorInput(int descriptor, juce::int64 num_bytes) : descriptor(descriptor), num_bytes(num_bytes) {}
    ~DescriptorInput() override { ::close(descriptor); }
    DescriptorInput(const DescriptorInput&) = delete;
    DescriptorInput& operator=(const DescriptorInput&) = delete;

    /// As it was when the file was opened.
    juce::int64 getTotalLength() override { return num_bytes; }
    // Also true past the end, which a seek or a file that has grown can lead to.
    bool isExhausted() override { return position >= num_bytes; }
    juce::int64 getPosition() override { return position; }

    bool setPosition(juce::int64 new_position) override {
        if (::lseek(descriptor, static_cast<off_t>(new_position), SEEK_SET) < 0)
            return false;
        position = new_position;
        return true;
    }

    // Goes on after short reads: of 100 bytes asked for, 60 and then 40 still return 100. An error
    // ends the loop as the end of the file does, and what was read before it is returned.
    int read(void* destination, int max_bytes) override {
        int done = 0;
        while (done < max_bytes) {
            const auto num_read =
                ::read(descriptor, static_cast<char*>(destination) + done, static_cast<size_t>(max_bytes - done));
            if (num_read < 0 && errno == EINTR)
                continue;
            if (num_read <= 0)
                break;
            done += static_cast<int>(num_read);
        }
        position += done;
        return done;
    }

private:
    const int descriptor;
    const juce::int64 num_bytes;
    juce::int64 position = 0;
};

} // namespace

OpenedFile open_regular_file(const juce::File& file) {
    const auto kind = file_kind(file);
    if (kind != FileKind::REGULAR_FILE)
        return {nullptr, kind};

    // Without the flag, opening a pipe waits for a writer.
    const int descriptor = ::open(file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return {nullptr, kind};
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        // After a failed query the zeroed status names no folder, so the kind is OTHER.
        return {nullptr, S_ISDIR(status.st_mode) ? FileKind::FOLDER : FileKind::OTHER};
    }
    // A regular file is read as usual, waiting for the disk.
    if (const int flags = ::fcntl(descriptor, F_GETFL); flags >= 0)
        ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
    return {std::make_unique<DescriptorInput>(descriptor, static_cast<juce::int64>(status.st_size)), kind};
}

} // namespace zent
