#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <stop_token>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Files that are neither regular files nor folders, for tests of what reads them.

namespace zent {

inline bool make_pipe(const std::filesystem::path& path) {
    return mkfifo(path.c_str(), 0600) == 0;
}

/// A socket that no one listens on. Its folder is reached through a descriptor, so that only its name counts
/// against the hundred or so bytes that a socket's address holds.
inline bool make_socket(const std::filesystem::path& path) {
    const int folder = open(path.parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const auto through_folder = "/proc/self/fd/" + std::to_string(folder) + "/" + path.filename().string();
    const int descriptor = through_folder.size() < sizeof(address.sun_path) ? socket(AF_UNIX, SOCK_STREAM, 0) : -1;
    std::strncpy(address.sun_path, through_folder.c_str(), sizeof(address.sun_path) - 1);
    const bool is_made =
        descriptor >= 0 && bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    if (descriptor >= 0)
        close(descriptor);
    close(folder);
    return is_made;
}

/// Once `patience` has passed, opens the pipes for writing, again and again, so that a reader that waits on one goes on
/// to its end and the test fails where it would hang.
class PipeWatchdog {
public:
    PipeWatchdog(std::vector<std::filesystem::path> pipes, std::chrono::milliseconds patience)
        : thread([this, pipes = std::move(pipes), patience](const std::stop_token& stop) {
              std::mutex mutex;
              std::condition_variable_any woken;
              std::unique_lock lock(mutex);
              woken.wait_for(lock, stop, patience, [] { return false; });
              while (!stop.stop_requested()) {
                  for (const auto& pipe : pipes)
                      // Without a reader waiting, this fails at once.
                      if (const int descriptor = open(pipe.c_str(), O_WRONLY | O_NONBLOCK); descriptor >= 0) {
                          has_unblocked = true;
                          close(descriptor);
                      }
                  std::this_thread::sleep_for(std::chrono::milliseconds(20));
              }
          }) {}

    /// Whether something waited on a pipe past the patience.
    bool had_to_unblock() const { return has_unblocked; }

private:
    std::atomic<bool> has_unblocked = false;
    std::jthread thread; ///< Last, so that it stops before the flag goes.
};

} // namespace zent
