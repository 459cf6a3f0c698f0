#include "core/release_pool.h"

#include "platform/freed_memory.h"

#include <mutex>
#include <vector>

namespace zent {

namespace {

// `add` finds the pool here, not through a SharedResourcePointer. That one's spin lock is held while the pool dies, so
// a pooled object that publishes something from its destructor would wait for ever.
std::mutex pool_mutex;
ReleasePool* current_pool = nullptr;

} // namespace

ReleasePool::ReleasePool() {
    startTimer(SWEEP_INTERVAL_MS);
    const std::scoped_lock lock(pool_mutex);
    jassert(current_pool == nullptr);
    current_pool = this;
}

ReleasePool::~ReleasePool() {
    stopTimer();
    const std::scoped_lock lock(pool_mutex);
    current_pool = nullptr;
}

void ReleasePool::add(std::shared_ptr<const void> object) {
    const std::scoped_lock lock(pool_mutex);
    if (current_pool != nullptr && object != nullptr)
        current_pool->objects.insert(std::move(object));
}

void ReleasePool::sweep() {
    std::vector<std::shared_ptr<const void>> unused;
    {
        const std::scoped_lock lock(pool_mutex);
        for (auto next = objects.begin(); next != objects.end();) {
            const auto entry = next++;
            if (entry->use_count() < 2)
                unused.push_back(std::move(objects.extract(entry).value()));
        }
    }
    // Outside the lock, since a destructor may add to the pool. What goes here are the replaced samples of lanes and
    // effects, often hundreds of MB, which the allocator would otherwise keep.
    if (!unused.empty()) {
        unused.clear();
        return_freed_memory();
    }
}

} // namespace zent
