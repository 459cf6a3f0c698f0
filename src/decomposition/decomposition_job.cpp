/*
 * Runs the decomposition on a thread and delivers its outcome through `finish`, which is reached
 * either by the async update that the thread posts at its end or by a direct call.
 */
#include "decomposition/decomposition_job.h"

#include <new>
#include <utility>

namespace zent {

DecompositionJob::DecompositionJob(int log_instance, const juce::File& file, Callback on_result)
    : log(log_instance), on_result(std::move(on_result)), thread([this, file] { run(file); }) {}

DecompositionJob::~DecompositionJob() {
    abandon();
}

void DecompositionJob::run(const juce::File& file) {
    try {
        TarvoNMF nmf(log.instance);
        nmf.attach_window(*this);
        if (nmf.decompose_file(file)) {
            sources = std::move(nmf.results);
            remark = nmf.remark;
        }
    } catch (const std::bad_alloc&) {
        // The sources stay empty, which `finish` reports as FAILED.
        log.error("Can't decompose " + file.getFullPathName() + ": out of memory.");
    }
    triggerAsyncUpdate();
}

void DecompositionJob::finish() {
    if (thread.joinable())
        thread.join();
    // Only after the join, since the thread may post the update until its very end.
    cancelPendingUpdate();

    // Taken out first, because the callback may destroy the job.
    const auto callback = std::exchange(on_result, nullptr);
    const auto result = std::exchange(sources, {});
    if (callback == nullptr)
        return;
    if (cancelled)
        callback(Outcome::CANCELLED, {}, {});
    else if (result.isEmpty())
        callback(Outcome::FAILED, {}, {});
    else
        callback(Outcome::DONE, result, remark);
}

void DecompositionJob::abandon() {
    // With the callback gone, `finish` only joins and clears up.
    on_result = nullptr;
    cancel();
    finish();
}

} // namespace zent
