/*
 * Opens a regular file and hands it out as a JUCE stream that owns the handle. The kind is asked
 * of the path and then again of the open handle, which also gives the size. Until the stream
 * exists, a failed check closes the handle here; from then on the stream's destructor does.
 */
#include "platform/regular_file.h"

#include <windows.h>

namespace zent {
namespace {

// Keeps its position in step with the handle's file pointer, which reads and seeks move; nothing
// else may use the handle.
class HandleInput final : public juce::InputStream {
public:
    HandleInput(HANDLE handle, juce::int64 num_bytes) : handle(handle), num_bytes(num_bytes) {}
    ~HandleInput() override { CloseHandle(handle); }
    HandleInput(const HandleInput&) = delete;
    HandleInput& operator=(const HandleInput&) = delete;

    /// As it was when the file was opened.
    juce::int64 getTotalLength() override { return num_bytes; }
    bool isExhausted() override { return position >= num_bytes; }
    juce::int64 getPosition() override { return position; }

    bool setPosition(juce::int64 new_position) override {
        LARGE_INTEGER distance{};
        distance.QuadPart = new_position;
        // A failed seek leaves the recorded position as it was.
        if (SetFilePointerEx(handle, distance, nullptr, FILE_BEGIN) == 0)
            return false;
        position = new_position;
        return true;
    }

    // Fills the buffer over as many reads as it takes. At the end of the file a read succeeds with
    // 0 bytes, so that must end the loop as an error does; the caller gets the count up to there.
    int read(void* destination, int max_bytes) override {
        int done = 0;
        while (done < max_bytes) {
            DWORD num_read = 0;
            if (ReadFile(handle, static_cast<char*>(destination) + done, static_cast<DWORD>(max_bytes - done),
                         &num_read, nullptr) == 0 ||
                num_read == 0)
                break;
            done += static_cast<int>(num_read);
        }
        position += done;
        return done;
    }

private:
    const HANDLE handle;
    const juce::int64 num_bytes;
    juce::int64 position = 0;
};

} // namespace

OpenedFile open_regular_file(const juce::File& file) {
    const auto kind = file_kind(file);
    if (kind != FileKind::REGULAR_FILE)
        return {nullptr, kind};

    // Opening waits on nothing here: a pipe with no free end fails at once.
    const HANDLE handle = CreateFileW(file.getFullPathName().toWideCharPointer(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return {nullptr, kind};
    BY_HANDLE_FILE_INFORMATION information{};
    LARGE_INTEGER size{};
    // The size is asked last, once the handle is known to be a file on a disk.
    if (GetFileType(handle) != FILE_TYPE_DISK || GetFileInformationByHandle(handle, &information) == 0 ||
        (information.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0 ||
        GetFileSizeEx(handle, &size) == 0) {
        CloseHandle(handle);
        // If the information was never filled in, its attributes are still zero, and the kind is
        // OTHER.
        return {nullptr,
                (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FileKind::FOLDER : FileKind::OTHER};
    }
    return {std::make_unique<HandleInput>(handle, size.QuadPart), kind};
}

} // namespace zent
