#include "patches/packs/file_syncs.h"

#include "platform/file_sync.h"

#include <algorithm>

namespace zent {
namespace {

/// Enough for a disk to take the flushes of most of them together.
constexpr int NUM_WORKERS = 64;

} // namespace

void FileSyncs::add(const juce::File& file) {
    {
        const std::scoped_lock lock(mutex);
        waiting.push_back(file);
    }
}

bool FileSyncs::finish() {
    std::size_t num_workers = 0;
    {
        const std::scoped_lock lock(mutex);
        is_finishing = true;
        num_workers = std::min<std::size_t>(NUM_WORKERS, waiting.size());
    }
    for (std::size_t i = 0; i < num_workers; ++i)
        workers.emplace_back([this] { work(); });
    for (auto& worker : workers)
        worker.join();
    workers.clear();
    const std::scoped_lock lock(mutex);
    is_finishing = false;
    const bool is_whole = !has_failed;
    has_failed = false;
    return is_whole;
}

void FileSyncs::work() {
    std::unique_lock lock(mutex);
    while (true) {
        wake.wait(lock, [this] { return is_finishing || !waiting.empty(); });
        if (waiting.empty())
            return;
        const auto file = waiting.front();
        waiting.pop_front();
        lock.unlock();
        const bool is_synced = sync_file(file);
        lock.lock();
        has_failed |= !is_synced;
    }
}

} // namespace zent
