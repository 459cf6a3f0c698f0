/*
 * Computes the homogenized channels of a stereo source in two pool jobs and remembers the request
 * they belong to. An equal request returns at once; another one drops the old result, starts the
 * jobs and blocks until both have signalled or a wait runs out. The channels are taken over only
 * when both jobs delivered. Jobs share ownership of the samples and of their result object, so one
 * that outlives the wait still works on valid memory.
 */
#include "lanes/homo_lane.h"

#include "core/array_helpers.h"
#include "lanes/lane_src.h"

#include <atomic>

namespace zent {
namespace {

constexpr int FADE_OUT_SAMPLES = 1000;
// The longest that a removal waits for running jobs, which may go on after it.
constexpr int JOB_REMOVAL_TIMEOUT_MS = 100;

/// What the lane waits for. The job may outlive the wait, and then delivers to nobody.
struct HomoResult {
    // Manual reset: the event stays signalled, so waiting for a job that has already ended returns
    // at once.
    juce::WaitableEvent done{true};
    std::atomic<bool> is_cancelled{false};
    std::optional<juce::Array<float>> channel; ///< Nothing when the job was stopped.
};

/// Homogenizes one channel on a thread of the lane's pool, which deletes the job when it has run.
class ComputeHomoJob : public juce::ThreadPoolJob {
public:
    ComputeHomoJob(const juce::String& name, std::shared_ptr<const juce::Array<float>> samples,
                   const HomogenizeSettings& settings, std::function<bool()> should_exit_outer,
                   std::shared_ptr<HomoResult> result)
        : juce::ThreadPoolJob(name), samples(std::move(samples)), settings(settings),
          should_exit_outer(std::move(should_exit_outer)), result(std::move(result)) {}

    JobStatus runJob() override {
        const auto should_exit = [this] { return shouldExit() || result->is_cancelled || should_exit_outer(); };
        auto channel = HomoLane::compute_homogenized(*samples, settings, should_exit);
        // Asked again because stopped work returns zeros of full length, which would otherwise
        // pass for a result.
        if (should_exit())
            LogFile::static_write("received should_exit @compute_homo_job");
        else
            result->channel = std::move(channel);
        // Comes after the channel is written, since the waiting thread reads it next. A stopped
        // job signals too, which spares that thread the time-out.
        result->done.signal();
        return jobHasFinished;
    }

private:
    const std::shared_ptr<const juce::Array<float>> samples;
    const HomogenizeSettings settings;
    const std::function<bool()> should_exit_outer;
    const std::shared_ptr<HomoResult> result;
};

} // namespace

bool HomoLane::Request::operator==(const Request& other) const {
    // The samples are compared last, as that may read all of them. Both sources must be non-null.
    return source_key == other.source_key && settings == other.settings && same_bits(*source, *other.source);
}

HomoLane::HomoLane(const Logging& owner, std::chrono::milliseconds job_timeout)
    : Logging(owner), timeout(job_timeout) {}

HomoLane::~HomoLane() {
    // Running jobs are told to exit and stop at their next poll.
    pool.removeAllJobs(true, JOB_REMOVAL_TIMEOUT_MS);
}

bool HomoLane::start_homogenize_job(int lane_index, const juce::String& source_key, const HomogenizeSettings& settings,
                                    std::shared_ptr<const StereoSamples> source,
                                    const std::function<bool()>& should_exit) {
    const Request request{source_key, settings, std::move(source)};
    if (finished == request) {
        // The samples may be an equal copy. Holding on to the older one would keep both in memory.
        finished = request;
        return false;
    }
    // Forgotten before the work starts, so that after a stop or time-out the same request is
    // computed again.
    finished.reset();
    left.clear();
    right.clear();

    // Jobs that outlived their wait are of no more use.
    pool.removeAllJobs(true, JOB_REMOVAL_TIMEOUT_MS);
    // New objects for each request, so a late job of an earlier one cannot write into this result.
    const std::shared_ptr<HomoResult> results[] = {std::make_shared<HomoResult>(), std::make_shared<HomoResult>()};
    // The job's pointer refers to one channel but shares ownership of the whole source.
    const auto add_job = [&](const char* name, const juce::Array<float>& channel, std::shared_ptr<HomoResult> result) {
        pool.addJob(new ComputeHomoJob(name, std::shared_ptr<const juce::Array<float>>(request.source, &channel),
                                       settings, should_exit, std::move(result)),
                    true);
    };
    add_job("L", request.source->left, results[0]);
    add_job("R", request.source->right, results[1]);

    const auto timeout_ms = static_cast<int>(timeout.count());
    // The second wait starts after the first, so with 60 s each the call can take up to 120 s.
    if (!results[0]->done.wait(timeout_ms) || !results[1]->done.wait(timeout_ms)) {
        error("TIMEOUT when trying to compute homogenized version for " + juce::String(lane_index));
        for (const auto& result : results)
            result->is_cancelled = true;
        return false;
    }
    if (!results[0]->channel || !results[1]->channel)
        return false;

    left = std::move(*results[0]->channel);
    right = std::move(*results[1]->channel);
    finished = request;
    write("Compute homogenized version for " + juce::String(lane_index));
    return true;
}

void HomoLane::release() {
    // Also lets go of the source's samples. If it stayed set, an equal request would count as done
    // with both channels empty.
    finished.reset();
    left = {};
    right = {};
}

juce::Array<float> HomoLane::compute_homogenized(const juce::Array<float>& samples, const HomogenizeSettings& settings,
                                                 const std::function<bool()>& should_exit) {
    auto channel = compute_homogenized_lane(samples, settings, should_exit);
    // The computed length is a power of two: 100000 samples come back as 131072 and are cut, while
    // 1500000 come back as 1048576 and are filled up with zeros. The fade must follow, as it
    // belongs at the final end.
    channel.resize(samples.size());
    channel.minimiseStorageOverheads();
    if (channel.size() > FADE_OUT_SAMPLES)
        fade_out_tail(channel, FADE_OUT_SAMPLES);
    return channel;
}

} // namespace zent
