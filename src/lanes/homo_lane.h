#pragma once

#include "core/log.h"
#include "core/stereo_samples.h"
#include "lanes/homogenize.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace zent {

/// The homogenized version of one lane's source, computed again only when the request changes, on two threads of its
/// own. For one thread at a time: the lane's job thread.
class HomoLane : public Logging {
public:
    explicit HomoLane(const Logging& owner, std::chrono::milliseconds job_timeout = std::chrono::seconds(60));
    ~HomoLane();

    /// Computes both channels side by side and waits for them. False when the result was up to date already, and when
    /// the work was stopped or timed out, which leaves both channels empty. `should_exit` stays true once it was, and
    /// is polled from other threads, after a time-out for as long as this object lives.
    bool start_homogenize_job(int lane_index, const juce::String& source_key, const HomogenizeSettings& settings,
                              std::shared_ptr<const StereoSamples> source, const std::function<bool()>& should_exit);

    /// Frees both channels once the lane that mixes them in is made, since they are as large as the source. The next
    /// request computes them again, also for an edit of the lane's envelope alone.
    void release();

    /// One homogenized channel, as long as its source and with a faded end.
    static juce::Array<float> compute_homogenized(const juce::Array<float>& samples, const HomogenizeSettings& settings,
                                                  const std::function<bool()>& should_exit);

    juce::Array<float> left;
    juce::Array<float> right;

private:
    struct Request {
        juce::String source_key;
        HomogenizeSettings settings;
        std::shared_ptr<const StereoSamples> source;

        bool operator==(const Request& other) const;
    };

    std::chrono::milliseconds timeout;
    std::optional<Request> finished; ///< What `left` and `right` were computed from.
    /// One job for each channel. Last, so that its threads end before anything else goes.
    juce::ThreadPool pool{2};
};

} // namespace zent
