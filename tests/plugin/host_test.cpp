#include "support/plugin/host_rig.h"
#include "support/recordings.h"

namespace zent {
namespace {

struct Host : testing::Test, HostRig {};

TEST_F(Host, RendersSilenceWithoutNotes) {
    const auto audio = render({"--notes", ",", "--seconds", "1", "--wait", "0"});
    EXPECT_EQ(audio.getNumChannels(), 2);
    ASSERT_EQ(audio.getNumSamples(), 48000);
    EXPECT_EQ(audio.getMagnitude(0, 48000), 0.0f);
}

TEST_F(Host, DecomposesARecordingToTheEndAndPlaysItAsSixLanes) {
    const auto recording = recording_file("ambi_choir");
    const auto audio = render({recording.getFullPathName(), "--notes", "60,67", "--seconds", "1.5", "--wait", "0"});
    ASSERT_EQ(audio.getNumSamples(), 72000);
    EXPECT_THAT(audio.getRMSLevel(0, 0, 72000), testing::AllOf(testing::Gt(1e-3f), testing::Lt(1.0f)));

    // The progress line is written over and over; what is left of it once the line ends is what the user reads.
    const auto line = juce::String(printed)
                          .fromFirstOccurrenceOf("Decomposing", true, false)
                          .upToFirstOccurrenceOf("\n", false, false)
                          .trimEnd();
    EXPECT_EQ(line.fromLastOccurrenceOf("\r", false, false), "Decomposing " + recording.getFileName() + ": 100 %")
        << printed;
}

// After the decomposition the plug-in still prepares its lanes, for a second or more: the user is told so, and when it
// is done, before the window opens or the render begins.
TEST_F(Host, SaysThatItPreparesTheLanesAndWhenTheyAreReady) {
    const auto recording = recording_file("ambi_choir").getFullPathName();
    const juce::StringArray window{recording, "--quit-after", "500"};
    const juce::StringArray render{recording, "--render", wav.getFullPathName(), "--seconds", "0.1", "--wait", "0"};
    for (const auto& arguments : {window, render}) {
        SCOPED_TRACE(arguments.joinIntoString(" "));
        ASSERT_EQ(run(arguments), 0) << printed;
        const auto after_progress = juce::String(printed).fromFirstOccurrenceOf("100 %\n", false, false);
        EXPECT_TRUE(after_progress.startsWith("Preparing the lanes ...\n")) << printed;
        EXPECT_THAT(after_progress.toStdString(), testing::HasSubstr("\nThe lanes are ready.\n"));
    }
    EXPECT_EQ(run({"--quit-after", "500"}), 0) << printed;
    EXPECT_THAT(printed, testing::Not(testing::HasSubstr("Preparing"))) << "a patch brings no new lanes";
}

TEST_F(Host, OpensItsWindow) {
    EXPECT_EQ(run({"--quit-after", "500"}), 0) << printed;
    EXPECT_THAT(printed, testing::Not(testing::HasSubstr("render.wav")));
}

TEST_F(Host, SaysWhatItCannotUse) {
    const auto text = home.dir.getChildFile("text.wav");
    text.replaceWithText("no audio");
    const auto missing = home.dir.getChildFile("missing").getFullPathName();
    const std::pair<juce::StringArray, const char*> cases[] = {
        {{"--plugin", missing}, "no VST3 plug-in at"},
        {juce::StringArray(missing), "no such file"},
        {juce::StringArray(text.getFullPathName()), "no readable recording"},
        {{"--rate", "fast"}, "is no number"},
        {{"--open-gl", "maybe"}, "is neither on nor off"},
    };
    for (const auto& [arguments, message] : cases) {
        EXPECT_EQ(run(arguments), 1) << message;
        EXPECT_THAT(printed, testing::HasSubstr(message));
    }
}

} // namespace
} // namespace zent
