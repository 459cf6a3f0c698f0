/*
 * Takes recordings into a whole processor in two ways: a background job that splits one over all
 * lanes, and an import into a single lane. The tests tell what happened from the lanes' source
 * ids, the undo history, the messages to the user and the log. A job ends on its own thread but
 * reports through the message loop, so a test has to pump messages before it looks at the outcome.
 */
#include "core/user_message.h"
#include "decomposition/decomposition_job.h"

#include "lanes/lane_src_resolver.h"
#include "lanes/lane_src_state_manager.h"
#include "state/zent_undo_manager.h"
#include "support/audio_files.h"
#include "support/fresh_home.h"
#include "support/messages.h"
#include "support/processor/processor_rig.h"
#include "vocabulary/product.h"

#include <gmock/gmock.h>

namespace zent {
namespace {

using testing::HasSubstr;
using testing::Not;

struct AudioIntakeThreads : testing::Test {
    AudioIntakeThreads() { write_audio_file(tone, {make_sine(440, 8000, 44100)}, 44100); }

    // The ids stand in lane order, so comparing two lists shows whether any lane got another
    // source or got its old one back.
    juce::StringArray source_ids() const {
        juce::StringArray ids;
        for (int lane = 0; lane < NUM_LANES; ++lane)
            ids.add(rig->model.lane_manager->get_lane_src_desc(lane).uuid);
        return ids;
    }

    // A null job, which is what a refused path gives, counts as a failure. Messages are pumped
    // during the wait.
    static bool wait_for(const std::shared_ptr<DecompositionJob>& job) {
        return job != nullptr && pump_until([&] { return job->has_ended(); });
    }

    static std::string logged() { return LogFile::location().loadFileAsString().toStdString(); }

    // The order matters: the recording's path needs the folder, and the rig, built last, is
    // destroyed first, while the folder still exists.
    FreshHome home;
    const juce::File tone = home.dir.getChildFile("tone.wav");
    // Optional, so that a test can destroy the processor while a job is running and go on.
    std::optional<ProcessorRig> rig{std::in_place};
};

TEST_F(AudioIntakeThreads, ADecompositionAndAnImportAreOneUndoStepEach) {
    const auto empty = source_ids();
    ASSERT_TRUE(wait_for(rig->model.decompose_audio_file(tone)));
    const auto decomposed = source_ids();
    EXPECT_FALSE(decomposed.contains(""));
    EXPECT_THAT(logged(), HasSubstr("Decomposer thread ended normally."));

    rig->model.set_lane_source_from_audio_file(2, tone);
    EXPECT_NE(source_ids()[2], decomposed[2]);
    EXPECT_EQ(rig->undo_manager.getUndoDescription(), "Set lane source from audio file.");
    rig->undo_manager.undo();
    EXPECT_EQ(source_ids(), decomposed);

    // One undo has already uncovered the decomposition's step, so the import made just one. After
    // the next undo nothing is left, so the decomposition made one as well, for all its lanes.
    EXPECT_EQ(rig->undo_manager.getUndoDescription(), "load nmf");
    rig->undo_manager.undo();
    EXPECT_EQ(source_ids(), empty);
    EXPECT_FALSE(rig->undo_manager.canUndo());
}

TEST_F(AudioIntakeThreads, AnImportedSourceIsStoredUnderItsRecordingsNameWhichNoRecordKeeps) {
    rig->model.set_lane_source_from_audio_file(2, tone);
    const auto uuid = source_ids()[2];
    // An import that an undo takes back again leaves the first its name.
    const auto other = home.dir.getChildFile("other.wav");
    write_audio_file(other, {make_sine(220, 8000, 44100)}, 44100);
    rig->model.set_lane_source_from_audio_file(2, other);
    rig->undo_manager.undo();
    ASSERT_EQ(source_ids()[2], uuid);

    // As a save does, with the samples kept out of the patch.
    rig->model.lane_manager->set_embed_samples(false);
    rig->model.lane_manager->before_save();

    const auto folder = rig->model.resolver->get_storage_dir();
    // The file is named after the recording, with the dot of tone.wav as an underscore, then the
    // source's id. The checks below make sure that there is no second copy under the bare id and
    // that the lane still finds its samples without a name in its record.
    EXPECT_TRUE(folder.getChildFile("tone_wav_" + uuid + LANE_SRC_EXTENSION).existsAsFile());
    EXPECT_FALSE(folder.getChildFile(uuid + LANE_SRC_EXTENSION).exists());
    EXPECT_EQ(rig->model.lane_manager->get_lane_src_desc(2).src_filename, "");
    EXPECT_TRUE(rig->model.lane_manager->is_lane_resolved(2));
}

TEST_F(AudioIntakeThreads, WhatIsNoAudioChangesNothing) {
    // A folder, a file that does not exist and an empty path are refused at once: no job is made
    // and no thread starts.
    for (const auto& path : {home.dir.getFullPathName(), tone.getFullPathName() + ".gone", juce::String()})
        EXPECT_EQ(rig->model.run_decomposer(path), nullptr) << path;
    EXPECT_THAT(logged(), Not(HasSubstr("Decomposer thread")));

    tone.replaceWithText("no audio");
    // A file that exists does get a job, which finds no audio in it, ends normally and leaves no
    // undo step.
    ASSERT_TRUE(wait_for(rig->model.run_decomposer(tone.getFullPathName())));
    rig->model.set_lane_source_from_audio_file(0, tone);
    EXPECT_THAT(logged(), HasSubstr("Decomposer thread ended normally."));
    EXPECT_FALSE(rig->undo_manager.canUndo());
}

TEST_F(AudioIntakeThreads, TheEditorIsToldOfASilentRecordingAndOfChannelsThatGoUnused) {
    std::vector<UserMessage::Msg> shown;
    Receiver display;
    rig->processor.user_message->_on_message.connect(&display, [&](const UserMessage::Msg& message) {
        if (message.text.isNotEmpty())
            shown.push_back(message);
    });
    // A recording with one channel that sounds gives no cause for a message.
    ASSERT_TRUE(wait_for(rig->model.decompose_audio_file(tone)));
    EXPECT_TRUE(shown.empty());

    const auto silent = home.dir.getChildFile("silent.wav");
    const juce::Array<float> silence(std::vector<float>(8000).data(), 8000);
    // Only the third channel sounds, and it is not used, so the recording counts as silent. Both
    // facts come in one message, not in two.
    write_audio_file(silent, {silence, silence, make_sine(440, 8000, 44100)}, 44100);
    ASSERT_TRUE(wait_for(rig->model.decompose_audio_file(silent)));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].is_error);
    EXPECT_EQ(shown[0].text,
              "Only the first two of the 3 channels of silent.wav are used, and they are silent: its six layers stay "
              "black.");

    rig->model.set_lane_source_from_audio_file(3, silent);
    // The import has given its message by the time it returns, so nothing needs to be pumped here.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(
        shown[1].text,
        "Only the first two of the 3 channels of silent.wav are used, and they are silent: the layer stays black.");
}

TEST_F(AudioIntakeThreads, ANewStartCancelsTheRunningJobAndACancelChangesNothing) {
    const auto first = rig->model.decompose_audio_file(tone);
    const auto second = rig->model.decompose_audio_file(tone);
    // No messages were pumped since the first job began, so the second start itself must have seen
    // it end.
    EXPECT_TRUE(first->has_ended());
    second->cancel();
    ASSERT_TRUE(wait_for(second));
    EXPECT_THAT(logged(),
                testing::AllOf(HasSubstr("Decomposer thread was aborted."), Not(HasSubstr("ended normally"))));
    EXPECT_FALSE(rig->undo_manager.canUndo());
}

TEST_F(AudioIntakeThreads, NothingIsCalledOnceTheModelIsGone) {
    // The test shares ownership of the job, so it can still ask it after the model is gone.
    const auto job = rig->model.decompose_audio_file(tone);
    rig.reset();
    EXPECT_TRUE(job->has_ended());
    // Anything that the job had left in the message queue would run now and write its closing line
    // to the log.
    pump_messages();
    EXPECT_THAT(logged(), Not(HasSubstr("Decomposer thread")));
}

} // namespace
} // namespace zent
