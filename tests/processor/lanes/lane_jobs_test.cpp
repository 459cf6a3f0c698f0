/*
 * Checks how edits to lanes turn into background jobs and how their results reach listeners. An
 * edit through the lane manager starts a job, the job posts its result as a message, and the
 * message thread publishes it unless a later edit has overtaken it. The tests hold back one of
 * these stages at a time, by not pumping messages or by keeping the state lock, and then look at
 * the published pitches, the job count and the log.
 */
#include "processor/lane_jobs.h"

#include "lanes/lane_src_state_manager.h"
#include "storage/settings.h"
#include "storage/tree_reader.h"
#include "support/fresh_home.h"
#include "support/lanes/lane_sources.h"
#include "support/log_tail.h"
#include "support/messages.h"
#include "support/processor/processor_rig.h"
#include "vocabulary/settings_keys.h"

#include <gmock/gmock.h>

namespace zent {
namespace {

using namespace testing;

/// Waits without delivering messages, so that the results stay on their way.
void wait_for_jobs(const TarvoModel& model) {
    while (model.count_lane_jobs() > 0)
        juce::Thread::sleep(1);
}

struct LaneJobsThreads : Test, FreshHome, ProcessorRig, Receiver {
    LaneJobsThreads() {
        // The model starts jobs of its own when it is built. They are finished and their log lines
        // dropped before the listener connects, so that tests see only what they caused
        // themselves.
        finish_jobs();
        tail.take_lines();
        model.lane_jobs->_on_lane_ready.connect(this, [this](int lane, const PlayableLane& playable) {
            published.emplace_back(lane, playable.left->pitch);
        });
    }

    void finish_jobs() {
        // The wait must come before the pump: a job that finished after the pump would leave its
        // result undelivered.
        wait_for_jobs(model);
        pump_messages();
    }

    LaneSrcStateManager& manager = *model.lane_manager;
    LogTail tail;
    std::vector<std::pair<int, double>> published;
};

TEST_F(LaneJobsThreads, OnlyTheLatestOfThreeEditsIsPublished) {
    const auto source = make_stereo_lane_src();
    // A set of jobs of its own, whose generations do not depend on what the model loads at its start.
    model.lane_jobs->unlink_all();
    LaneJobs jobs(manager, *model.state_lock, model.stop_requested, model);
    jobs._on_lane_ready.connect(
        this, [&](int lane, const PlayableLane& ready) { published.emplace_back(lane, ready.left->pitch); });
    manager.exchange_lane_src(2, source, "source");
    manager.set_ref_pitch(2, 100);
    // These results are complete, but have not arrived when the next edit is made.
    while (jobs.count_lane_jobs() > 0)
        juce::Thread::sleep(1);
    // Pitch 100 is computed and waiting as a message by now. This third edit makes it stale, so
    // only 300 may be published, under generation 3.
    manager.set_ref_pitch(2, 300);
    ASSERT_TRUE(pump_until([&] { return !published.empty(); }));

    EXPECT_THAT(published, ElementsAre(Pair(2, 300)));
    const auto lines = tail.take_lines();
    EXPECT_THAT(lines, Contains(StartsWith("exchanged")).Times(1));
    EXPECT_THAT(lines, Contains("exchanged grain sources for lane 2   uuid=" + source.desc.uuid.toStdString() +
                                " gen=3   cg=3"));
}

TEST_F(LaneJobsThreads, ALoadComputesEachChangedLaneOnce) {
    const auto patch = read_tree(save());
    for (const int lane : {1, 4}) {
        put_lane_src(patch, lane, make_stereo_lane_src());
        put_lane_record(patch, ids::TARVO_LANE_TIMBRE_PARAMS, lane, TimbreParams(0, 1, 0.3, 0));
        put_lane_record(patch, ids::TARVO_LANE_REF_PITCHES, lane, RefPitch(100 * lane));
    }
    load(patch);
    finish_jobs();

    // Three records change in each lane, yet each lane is computed and published once. The jobs
    // may finish in either order.
    EXPECT_THAT(published, UnorderedElementsAre(Pair(1, 100), Pair(4, 400)));
    EXPECT_THAT(tail.take_lines(), Contains(StartsWith("Compute homogenized")).Times(2));
}

TEST_F(LaneJobsThreads, JobsAreCountedAndAColourStartsNone) {
    // Jobs cannot complete while the test holds the state lock, so the count stays still: six for
    // all lanes, plus one for the second edit of lane 0, makes 7.
    const LockWithCounter::Guard holds_jobs_back(*model.state_lock);
    manager.exchange_clr(0, juce::Colours::red, "colour");
    EXPECT_EQ(model.count_lane_jobs(), 0);
    manager.set_ref_pitch_for_all_lanes(123);
    manager.set_ref_pitch(0, 321);
    EXPECT_EQ(model.count_lane_jobs(), 7);
}

TEST(LaneJobsLifetimeThreads, TheModelCanBeEditedSavedAndDestroyedWhileJobsRun) {
    const FreshHome home;
    const auto source = make_stereo_lane_src(30000);
    // The model goes either with jobs possibly still running, or with them complete and their
    // results undelivered.
    for (const bool are_results_posted : {false, true}) {
        {
            ProcessorRig rig;
            for (int i = 0; i < 18; ++i) {
                rig.model.lane_manager->set_lane_source(i % NUM_LANES, source, "source");
                rig.model.lane_manager->exchange_timbre_params(i % NUM_LANES, {0, 1, i / 18.0, 0}, "timbre");
                // A save must already hold the new source, without waiting for its job.
                EXPECT_EQ(stored_lane_src(read_tree(rig.save()), i % NUM_LANES).desc.uuid, source.desc.uuid);
            }
            rig.undo_manager.undo();
            if (are_results_posted)
                wait_for_jobs(rig.model);
        }
        // Opened after the model is gone, so that it catches only lines logged by messages
        // arriving late. There must be none.
        LogTail tail;
        pump_messages();
        EXPECT_THAT(tail.take_lines(), IsEmpty());
    }
}

TEST(LaneSettings, DecideWhetherANewInstanceEmbedsSamples) {
    const FreshHome home;
    // The temporary instance dies with this statement, so the one below starts anew and meets the
    // changed setting.
    EXPECT_FALSE(ProcessorRig().model.lane_manager->get_embed_samples());
    open_settings_file()->setValue(SAVE_SAMPLES_IN_PATCH, true);
    EXPECT_TRUE(ProcessorRig().model.lane_manager->get_embed_samples());
}

} // namespace
} // namespace zent
