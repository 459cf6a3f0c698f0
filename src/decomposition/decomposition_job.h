#pragma once

#include "decomposition/tarvo_nmf.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>
#include <thread>

namespace zent {

/// Decomposes one file on a thread of its own. Message thread.
class DecompositionJob : private IDecompositionProgress, private juce::AsyncUpdater {
public:
    enum class Outcome { DONE, CANCELLED, FAILED };

    /// Runs once, on the message thread. There are sources only if the job is done, and then a remark for the user
    /// where the recording calls for one (`TarvoNMF::remark`).
    using Callback = std::function<void(Outcome, const LaneSources&, const juce::String& remark)>;

    /// Starts at once.
    DecompositionJob(int log_instance, const juce::File& file, Callback on_result);

    /// Abandons the job.
    ~DecompositionJob() override;

    /// From 0 to a little under 1.
    double get_progress() const { return progress; }

    /// True once the callback has run, or will never run.
    bool has_ended() const { return on_result == nullptr; }

    /// Returns at once. It wins at any time before the callback, also over a finished result.
    void cancel() { cancelled = true; }

    /// Waits for the thread and runs the callback, unless the job has ended.
    void finish();

    /// Cancels, and waits for the thread. The callback is never run.
    void abandon();

private:
    void run(const juce::File& file);

    void set_progress(double progress01) override { progress = progress01; }
    bool should_stop() const override { return cancelled; }
    void handleAsyncUpdate() override { finish(); }

    Logging log;
    Callback on_result;
    std::atomic<double> progress{0.0};
    std::atomic<bool> cancelled{false};
    LaneSources sources; ///< The thread's, until it has been joined.
    juce::String remark; ///< The same.
    std::thread thread;
};

} // namespace zent
