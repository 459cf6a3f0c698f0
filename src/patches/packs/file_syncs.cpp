#include "patches/packs/file_syncs.h"

#include "platform/file_sync.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace zent {
namespace {

/// Enough for a disk to take the flushes of most of them together.
constexpr std::size_t NUM_WORKERS = 64;

} // namespace

bool FileSyncs::finish() {
    std::atomic<std::size_t> next{0};
    std::atomic<bool> has_failed{false};
    std::vector<std::thread> workers;
    for (std::size_t i = 0; i < std::min(NUM_WORKERS, waiting.size()); ++i)
        workers.emplace_back([&] {
            for (auto index = next++; index < waiting.size(); index = next++)
                if (!sync_file(waiting[index]))
                    has_failed = true;
        });
    for (auto& worker : workers)
        worker.join();
    waiting.clear();
    return !has_failed;
}

} // namespace zent
