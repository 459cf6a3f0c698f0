/*
 * Turns each lane change into a background rebuild and brings the result back to the message
 * thread. A change raises the lane's generation and queues a job that carries the new number. The
 * job compares it under the state lock, builds the playable lane after letting go of that lock,
 * and posts the result, which is compared once more before it is emitted.
 */
#include "processor/lane_jobs.h"

#include "lanes/lane_src_state_manager.h"

#include <juce_events/juce_events.h>

namespace zent {

LaneJobs::LaneJobs(LaneSrcStateManager& manager, LockWithCounter& lock, const std::atomic<bool>& stop_flag,
                   const Logging& owner)
    : Logging(owner), lane_manager(manager), state_lock(lock), stop_requested(stop_flag) {
    lane_manager._on_grain_src_needs_update.connect(this, &LaneJobs::on_lane_changed);
}

LaneJobs::~LaneJobs() {
    unlink_all();
    // A pool's own destructor would kill a thread that takes too long.
    for (auto& lane : lanes)
        lane.pool.removeAllJobs(true, -1);
}

void LaneJobs::on_lane_changed(int lane) {
    auto& [latest, pool] = lanes[static_cast<size_t>(lane)];
    // Three quick changes queue generations 1, 2 and 3; jobs 1 and 2 return early if they start
    // after the third change. The weak reference is made here, on the message thread, and is
    // tested there too.
    pool.addJob([this, lane, generation = ++latest, alive = juce::WeakReference<Receiver>(this)] {
        update_lane_grain_sources(lane, generation, alive);
    });
}

int LaneJobs::count_lane_jobs() const {
    int count = 0;
    for (const auto& lane : lanes)
        count += lane.pool.getNumJobs();
    return count;
}

bool LaneJobs::is_superseded(int lane, int generation) const {
    // Strictly less, so the latest job, whose number equals the counter, goes on.
    return generation < lanes[static_cast<size_t>(lane)].generation;
}

/// On the lane's thread.
void LaneJobs::update_lane_grain_sources(int lane, int generation, const juce::WeakReference<Receiver>& alive) {
    {
        // A load changes a lane's records one by one under this lock. Only the job of the last change needs to run.
        const LockWithCounter::Guard guard(state_lock);
        if (is_superseded(lane, generation))
            return;
    }

    // The guard above is released by now, so a newer change may arrive during the build. That is
    // why the generation is compared again before the exchange.
    auto playable = lane_manager.get_playable_lane(lane, [&stop = stop_requested] { return stop.load(); });
    if (stop_requested)
        return;

    // The message may be delivered after this object has gone, so `this` is used only once `alive`
    // has been tested.
    juce::MessageManager::callAsync([this, alive, lane, generation, playable = std::move(playable)] {
        if (alive != nullptr)
            exchange_lane_grain_sources(lane, generation, playable);
    });
}

void LaneJobs::exchange_lane_grain_sources(int lane, int generation, const PlayableLane& playable) {
    if (is_superseded(lane, generation))
        return;

    const int current = lanes[static_cast<size_t>(lane)].generation;
    _on_lane_ready.emit(lane, playable);
    write("exchanged grain sources for lane " + juce::String(lane) + "   uuid=" + playable.uuid +
          " gen=" + juce::String(generation) + "   cg=" + juce::String(current));
}

} // namespace zent
