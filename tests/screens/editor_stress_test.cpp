/*
 * Opens and closes the editor after random pauses while a note repeats and recordings are
 * decomposed, then finishes the last job and expects its undo step.
 */
#include "decomposition/decomposition_job.h"
#include "support/recordings.h"
#include "support/screens/editor_rig.h"
#include "support/stress_run.h"

#include <gtest/gtest.h>

#include <thread>

namespace zent {
namespace {

TEST(StressEditorThreads, OpensAndClosesDuringPlaybackAndDecompositions) {
    auto random = stress_random();
    EditorRig rig(EditorRig::Closed{});
    const std::jthread audio_thread([&](const std::stop_token& stop) {
        juce::MidiBuffer midi;
        midi.addEvent(juce::MidiMessage::noteOn(2, 60, 0.8f), 0);
        midi.addEvent(juce::MidiMessage::noteOff(2, 60), 500);
        // A failed assertion returns from this lambda and so ends the playback, while the rounds
        // go on.
        for (; !stop.stop_requested(); juce::Thread::sleep(20))
            ASSERT_TRUE(std::isfinite(rig.render(512, midi).getRMSLevel(0, 0, 512)));
    });

    std::shared_ptr<DecompositionJob> job;
    for (int round = stress_amount(4, 200); round > 0; --round) {
        // A new job starts only when the last has ended, so one job can span several openings.
        if (job == nullptr || job->has_ended())
            job = rig.model.decompose_audio_file(recording_file("drum_snare_hard"));
        rig.open();
        pump_for(pick(random, {0, 10, 50}));
        rig.close();
    }
    job->finish();
    EXPECT_EQ(rig.undo_manager.getUndoDescription(), "load nmf");
}

} // namespace
} // namespace zent
