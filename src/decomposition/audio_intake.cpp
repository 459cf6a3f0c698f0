/*
 * Turns a dropped-in recording into lane sources in one of two ways. `decompose` starts a
 * background job whose callback later writes all its sources into the lanes as one undo
 * transaction, while `import_into_lane` reads the file at once and fills a single lane. Both end
 * by telling the user whatever remark the recording calls for.
 */
#include "decomposition/audio_intake.h"

#include "decomposition/audio_import.h"
#include "lanes/lane_src_state_manager.h"
#include "state/zent_undo_manager.h"
#include "vocabulary/product.h"

namespace zent {

AudioIntake::AudioIntake(LaneSrcStateManager& lane_manager, ZentUndoManager& undo_manager, const Logging& owner,
                         std::function<void(const juce::String&)> tell_user)
    : lane_manager(lane_manager), undo_manager(undo_manager), log(owner), tell_user(std::move(tell_user)) {}

// The job's callback is bound to this object, and others may hold the job longer, so the callback
// must be dropped here.
AudioIntake::~AudioIntake() {
    if (job != nullptr)
        job->abandon();
}

std::shared_ptr<DecompositionJob> AudioIntake::decompose(const juce::File& file) {
    if (!file.existsAsFile())
        return nullptr;

    // `finish` waits for the old thread and runs its callback with CANCELLED before the job is
    // replaced. If that job has already ended, both calls change nothing in the lanes.
    if (job != nullptr) {
        job->cancel();
        job->finish();
    }
    job = std::make_shared<DecompositionJob>(log.instance, file, std::bind_front(&AudioIntake::on_job_ended, this));
    return job;
}

void AudioIntake::on_job_ended(DecompositionJob::Outcome outcome, const LaneSources& sources,
                               const juce::String& remark) {
    log.write(outcome == DecompositionJob::Outcome::CANCELLED ? "Decomposer thread was aborted."
                                                              : "Decomposer thread ended normally.");
    if (outcome != DecompositionJob::Outcome::DONE)
        return;
    apply_decomposition_result(sources);
    if (remark.isNotEmpty()) {
        log.write(remark);
        tell_user(remark);
    }
}

void AudioIntake::apply_decomposition_result(const LaneSources& sources) {
    undo_manager.begin_transaction("load nmf");
    log.write("switch to freshly decomposed.");
    lane_manager.set_signals_suspended(true);
    // With fewer sources than lanes, the remaining lanes keep what they have; sources beyond
    // NUM_LANES are ignored.
    for (int lane = 0; lane < std::min(sources.size(), NUM_LANES); ++lane)
        lane_manager.set_lane_source(lane, *sources[lane], {});
    lane_manager.set_signals_suspended(false);
    undo_manager.end_transaction();
}

void AudioIntake::import_into_lane(int lane, const juce::File& file) {
    const auto source = import_lane_src_from_audio_file(file, &log);
    // No identifier means that the file was refused, and the lane stays as it was.
    if (source.lacks_id())
        return;
    lane_manager.set_lane_source(lane, source, "Set lane source from audio file.");
    if (const auto remark = describe_what_is_used(file, source.samples, "the layer stays black"); remark.isNotEmpty())
        tell_user(remark);
}

} // namespace zent
