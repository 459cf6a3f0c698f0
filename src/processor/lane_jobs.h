#pragma once

#include "core/log.h"
#include "core/signal.h"
#include "vocabulary/product.h"

#include <array>
#include <atomic>
#include <memory>

namespace zent {

class LaneSrcStateManager;
class LockWithCounter;
struct PlayableLane;

/// Rebuilds a lane's playable samples in the background whenever the lane changes. Each lane has a thread of its own,
/// and only the result of its latest change is handed on. Message thread unless said otherwise.
class LaneJobs : public Receiver, public Logging {
public:
    /// The manager, the lock and the flag must outlive this object, and the flag the manager too. Once it is set,
    /// running jobs give up.
    LaneJobs(LaneSrcStateManager& manager, LockWithCounter& lock, const std::atomic<bool>& stop_flag,
             const Logging& owner);
    /// Waits for the running jobs. Results that are still on their way are dropped.
    ~LaneJobs() override;

    /// Queues a job, which supersedes all earlier ones of the lane.
    void on_lane_changed(int lane);

    /// Those queued and those running. Any thread.
    int count_lane_jobs() const;

    /// A lane has new samples.
    Signal<int, const PlayableLane&> _on_lane_ready{"LaneJobs::_on_lane_ready"};

private:
    struct Lane {
        std::atomic<int> generation{0};
        juce::ThreadPool pool{1};
    };

    bool is_superseded(int lane, int generation) const;
    void update_lane_grain_sources(int lane, int generation, const juce::WeakReference<Receiver>& alive);
    void exchange_lane_grain_sources(int lane, int generation, const PlayableLane& playable);

    LaneSrcStateManager& lane_manager;
    LockWithCounter& state_lock;
    const std::atomic<bool>& stop_requested;
    std::array<Lane, NUM_LANES> lanes;
};

} // namespace zent
