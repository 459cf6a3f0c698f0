#include "lanes/homo_lane.h"

#include "core/array_helpers.h"
#include "lanes/lane_src.h"

#include <atomic>
#include <future>

namespace zent {
namespace {

constexpr int FADE_OUT_SAMPLES = 1000;

} // namespace

/// Homogenizes one channel on a thread of its own, and owns the result. Its destructor stops and joins the thread.
///
/// Not on threads that wait for the next computation: glibc keeps, for every thread, up to 240 KB of the small blocks
/// that it freed, and an instance homogenizes on twelve. A thread that ends gives them back.
class ComputeHomoJob {
public:
    ComputeHomoJob(std::shared_ptr<const juce::Array<float>> samples, const HomogenizeSettings& settings,
                   std::function<bool()> should_exit_outer)
        : result(std::async(std::launch::async, [this, samples, settings, should_exit_outer] {
              return run(*samples, settings, [&] { return is_cancelled || should_exit_outer(); });
          })) {}

    ~ComputeHomoJob() { cancel(); }

    void cancel() { is_cancelled = true; }
    bool wait(std::chrono::milliseconds timeout) const { return result.wait_for(timeout) == std::future_status::ready; }
    /// Nothing when the job was stopped.
    std::optional<juce::Array<float>> take_result() { return result.get(); }

private:
    static std::optional<juce::Array<float>> run(const juce::Array<float>& samples, const HomogenizeSettings& settings,
                                                 const std::function<bool()>& should_exit) {
        auto channel = HomoLane::compute_homogenized(samples, settings, should_exit);
        if (!should_exit())
            return channel;
        LogFile::static_write("received should_exit @compute_homo_job");
        return std::nullopt;
    }

    std::atomic<bool> is_cancelled{false};
    std::future<std::optional<juce::Array<float>>> result;
};

bool HomoLane::Request::operator==(const Request& other) const {
    return source_key == other.source_key && settings == other.settings && same_bits(*source, *other.source);
}

HomoLane::HomoLane(const Logging& owner, std::chrono::milliseconds job_timeout)
    : Logging(owner), timeout(job_timeout) {}

HomoLane::~HomoLane() = default;

bool HomoLane::start_homogenize_job(int lane_index, const juce::String& source_key, const HomogenizeSettings& settings,
                                    std::shared_ptr<const StereoSamples> source,
                                    const std::function<bool()>& should_exit) {
    std::erase_if(late_jobs, [](const auto& job) { return job->wait({}); });

    const Request request{source_key, settings, std::move(source)};
    if (finished == request) {
        // The samples may be an equal copy. Holding on to the older one would keep both in memory.
        finished = request;
        return false;
    }
    finished.reset();
    left.clear();
    right.clear();

    const auto start_job = [&](const juce::Array<float>& channel) {
        return std::make_unique<ComputeHomoJob>(std::shared_ptr<const juce::Array<float>>(request.source, &channel),
                                                settings, should_exit);
    };
    std::unique_ptr<ComputeHomoJob> jobs[] = {start_job(request.source->left), start_job(request.source->right)};

    if (!jobs[0]->wait(timeout) || !jobs[1]->wait(timeout)) {
        error("TIMEOUT when trying to compute homogenized version for " + juce::String(lane_index));
        for (auto& job : jobs) {
            job->cancel();
            late_jobs.push_back(std::move(job));
        }
        return false;
    }

    auto new_left = jobs[0]->take_result();
    auto new_right = jobs[1]->take_result();
    if (!new_left || !new_right)
        return false;

    left = std::move(*new_left);
    right = std::move(*new_right);
    finished = request;
    write("Compute homogenized version for " + juce::String(lane_index));
    return true;
}

juce::Array<float> HomoLane::compute_homogenized(const juce::Array<float>& samples, const HomogenizeSettings& settings,
                                                 const std::function<bool()>& should_exit) {
    auto channel = compute_homogenized_lane(samples, settings, should_exit);
    channel.resize(samples.size());
    channel.minimiseStorageOverheads();
    if (channel.size() > FADE_OUT_SAMPLES)
        fade_out_tail(channel, FADE_OUT_SAMPLES);
    return channel;
}

} // namespace zent
