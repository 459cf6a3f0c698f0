/*
 * Each test runs the host with a list of arguments and judges it by its exit code, by the text it
 * printed and, for a render, by the samples of the audio. `run` gives the exit code, and `render`
 * gives the audio. Both leave the output in `printed`, which holds the latest run alone, so a test
 * checks it before it starts the host again. The input files that a test makes itself lie in the
 * rig's home folder.
 */
#include "storage/locations.h"
#include "support/audio_files.h"
#include "support/plugin/host_rig.h"
#include "support/recordings.h"

namespace zent {
namespace {

// GoogleTest constructs a new fixture for each test, so nothing that the rig's members hold
// carries over from one test to the next.
struct Host : testing::Test, HostRig {};

TEST_F(Host, ShowsItsUsageForEitherSpellingOfHelp) {
    for (const auto* help : {"--help", "-h"}) {
        // Help comes after a valid option here, so it has to win wherever it stands, and asking
        // for it counts as success.
        EXPECT_EQ(run({"--notes", "60", help}), 0) << help;
        EXPECT_THAT(printed, testing::StartsWith("usage: tarvo_host [options]")) << help;
    }
}

TEST_F(Host, RendersSilenceWithoutNotes) {
    // A lone comma is a list without any notes in it, which differs from leaving `--notes` out.
    const auto audio = render({"--notes", ",", "--seconds", "1", "--wait", "0"});
    EXPECT_EQ(audio.getNumChannels(), 2);
    ASSERT_EQ(audio.getNumSamples(), 48000);
    // The comparison is exact: even faint noise or a tail from an effect would fail it.
    EXPECT_EQ(audio.getMagnitude(0, 48000), 0.0f);
}

TEST_F(Host, DecomposesARecordingToTheEndAndPlaysItAsSixLanes) {
    const auto recording = recording_file("ambi_choir");
    const auto audio = render({recording.getFullPathName(), "--notes", "60,67", "--seconds", "1.5", "--wait", "0"});
    // 1.5 s at 48000 samples a second make 72000. The test stops here on any other length, as the
    // level below is measured over just that many samples.
    ASSERT_EQ(audio.getNumSamples(), 72000);
    // The lower bound tells sound from near silence, the upper one catches a level that has run
    // away.
    EXPECT_THAT(audio.getRMSLevel(0, 0, 72000), testing::AllOf(testing::Gt(1e-3f), testing::Lt(1.0f)));

    // The progress line is written over and over; what is left of it once the line ends is what the user reads.
    const auto line = juce::String(printed)
                          .fromFirstOccurrenceOf("Decomposing", true, false)
                          .upToFirstOccurrenceOf("\n", false, false)
                          .trimEnd();
    // Of "5 %", a carriage return and "100 %", only the text after the last return counts. The end
    // was trimmed first because a return right before the line's end would leave nothing after it.
    EXPECT_EQ(line.fromLastOccurrenceOf("\r", false, false), "Decomposing " + recording.getFileName() + ": 100 %")
        << printed;
}

// After the decomposition the plug-in still prepares its lanes, for a second or more: the user is told so, and when it
// is done, before the window opens or the render begins.
TEST_F(Host, SaysThatItPreparesTheLanesAndWhenTheyAreReady) {
    const auto recording = recording_file("ambi_choir").getFullPathName();
    // The same recording goes through both ways of using the host, as the messages have to come in
    // each.
    const juce::StringArray window{recording, "--quit-after", "500"};
    const juce::StringArray render{recording, "--render", wav.getFullPathName(), "--seconds", "0.1", "--wait", "0"};
    for (const auto& arguments : {window, render}) {
        SCOPED_TRACE(arguments.joinIntoString(" "));
        ASSERT_EQ(run(arguments), 0) << printed;
        // A Windows console ends its lines with a carriage return too.
        const auto after_progress =
            juce::String(printed).removeCharacters("\r").fromFirstOccurrenceOf("100 %\n", false, false);
        // The text has to follow the finished progress line directly, with nothing printed in
        // between.
        EXPECT_TRUE(after_progress.startsWith("Preparing the layers ...\n")) << printed;
        // The line break in front demands that the message starts a line of its own.
        EXPECT_THAT(after_progress.toStdString(), testing::HasSubstr("\nThe layers are ready.\n"));
    }
    EXPECT_EQ(run({"--quit-after", "500"}), 0) << printed;
    EXPECT_THAT(printed, testing::Not(testing::HasSubstr("Preparing"))) << "no recording, no new layers";
}

TEST_F(Host, OpensItsWindowAndSaysWhichOptionsOnlyARenderUses) {
    EXPECT_EQ(run({"--quit-after", "500"}), 0) << printed;
    EXPECT_THAT(printed, testing::Not(testing::HasSubstr("render.wav")));
    EXPECT_THAT(printed, testing::Not(testing::HasSubstr("only shape a render")));

    // `--notes` is given twice but must be named once, and two options take the plural "shape",
    // where the single one below takes "shapes".
    EXPECT_EQ(run({"--notes", "60", "--quit-after", "500", "--wait", "0", "--notes", "62"}), 0) << printed;
    EXPECT_THAT(printed, testing::HasSubstr("--notes, --wait only shape a render"));
    EXPECT_EQ(run({"--seconds", "1", "--quit-after", "500"}), 0) << printed;
    EXPECT_THAT(printed, testing::HasSubstr("--seconds only shapes a render"));
}

// The host's home ends with it. A patch that the user saves in its window lies elsewhere, in a folder that the host
// names when it opens, and outlives the host.
TEST_F(Host, KeepsThePatchesSavedInItsWindowInAFolderOutsideItsHomeThatItNames) {
    const auto kept = user_data_dir().getSiblingFile("Tarvo host patches");
    const auto earlier = kept.getChildFile("EARLIER.tarvo");
    ASSERT_TRUE(kept.createDirectory());
    // A file from before the start shows that opening the window leaves the folder's contents
    // alone.
    ASSERT_TRUE(earlier.replaceWithText("saved at an earlier start"));
    ASSERT_EQ(run({"--quit-after", "500"}), 0) << printed;
    EXPECT_THAT(printed, testing::HasSubstr("tarvo_host: the patches that you save are kept in " +
                                            kept.getFullPathName().toStdString() + ";"));
    EXPECT_TRUE(earlier.existsAsFile());

    // With the folder gone, the next start has to make it again.
    kept.deleteRecursively();
    ASSERT_EQ(run({"--quit-after", "500"}), 0) << printed;
    EXPECT_TRUE(kept.isDirectory()) << "made for the first save";
    render({"--notes", ",", "--seconds", "0.1", "--wait", "0"});
    EXPECT_THAT(printed, testing::Not(testing::HasSubstr("patches"))) << "a render saves none";
}

TEST_F(Host, HoldsTheNotesToTheEndOfTheLengthAskedFor) {
    constexpr int RATE = 48000;
    // With the time to load that a user's render gets, since the start patch's lanes are prepared in the background.
    const auto audio = render({"--notes", "60", "--seconds", "6"});
    ASSERT_EQ(audio.getNumSamples(), 6 * RATE);
    // The levels compare half a second from 1.0 s on with the last half second: 11 * 48000 / 2 =
    // 264000 is 5.5 s, and 24000 samples more reach the end at 288000.
    const float held = audio.getRMSLevel(0, RATE, RATE / 2);
    const float end = audio.getRMSLevel(0, 11 * RATE / 2, RATE / 2);
    // Without a note that sounds at first, the comparison with a quarter of its level would say
    // nothing.
    ASSERT_GT(held, 1e-3f);
    EXPECT_GT(end, held / 4) << "a note that is let go dies away";
}

TEST_F(Host, SaysWhatARecordingGivesBeyondItsLanes) {
    constexpr int RATE = 44100;
    const auto tone = make_sine(440, RATE, RATE);
    const auto silence = [](int length) {
        juce::Array<float> samples;
        samples.insertMultiple(0, 0.0f, length);
        return samples;
    };
    const auto silent = silence(RATE);
    // A long recording at a low rate, of which the first 30 s are silent.
    constexpr int LOW_RATE = 8000;
    // The tone starts at 31 s, beyond the 30 s that the message speaks of. The low rate keeps the
    // 32 s down to 256000 samples.
    auto late_tone = silence(31 * LOW_RATE);
    late_tone.addArray(make_sine(440, LOW_RATE, LOW_RATE));
    const struct {
        // It names the file that is written, and the messages repeat it.
        const char* name;
        std::vector<juce::Array<float>> channels;
        // Null where the host has nothing to remark on.
        const char* told;
        // Cases that give no rate are written at 44100.
        int rate = RATE;
    } cases[] = {
        {"silent.wav", {silent, silent}, "silent.wav is silent: its six layers stay black."},
        {"late.wav", {late_tone}, "late.wav is silent in the first 30 s: its six layers stay black.", LOW_RATE},
        // Only a file that goes on past the cut is said to be silent in its first part.
        {"thirty.wav", {silence(30 * LOW_RATE)}, "thirty.wav is silent: its six layers stay black.", LOW_RATE},
        {"eight.wav",
         {tone, silent, silent, silent, silent, silent, silent, silent},
         "Only the first two of the 8 channels of eight.wav are used."},
        {"quiet_front.wav",
         {silent, silent, tone, tone, silent, silent},
         "Only the first two of the 6 channels of quiet_front.wav are used, and they are silent: its six layers stay "
         "black."},
        {"tone.wav", {tone, tone}, nullptr},
    };
    for (const auto& [name, channels, told, rate] : cases) {
        const auto file = home.dir.getChildFile(name);
        ASSERT_TRUE(write_audio_file(file, channels, rate));
        // No notes and a tenth of a second suffice, since only the printed text matters here.
        render({file.getFullPathName(), "--notes", ",", "--seconds", "0.1", "--wait", "0"});
        // Where nothing is to be told, the host's prefix must be missing altogether, which rules
        // out any remark that starts with it, not only those listed above.
        if (told != nullptr)
            EXPECT_THAT(printed, testing::HasSubstr(std::string("tarvo_host: ") + told)) << name;
        else
            EXPECT_THAT(printed, testing::Not(testing::HasSubstr("tarvo_host: "))) << printed;
    }
}

TEST_F(Host, SaysWhatItCannotUse) {
    // The name ends like that of a recording, so the contents have to give it away.
    const auto text = home.dir.getChildFile("text.wav");
    text.replaceWithText("no audio");
    const auto empty = home.dir.getChildFile("empty.wav");
    empty.create();
    // A header that announces no sound at all.
    const auto soundless = home.dir.getChildFile("soundless.wav");
    // One channel with no samples makes a file that is not empty, unlike the one before, and yet
    // holds no sound.
    ASSERT_TRUE(write_audio_file(soundless, {juce::Array<float>()}, 44100));
    const auto recording = recording_file("ambi_choir").getFullPathName();
    const auto missing = home.dir.getChildFile("missing").getFullPathName();
    // Neither this folder nor the one above it exists.
    const auto deeper = juce::File(missing).getChildFile("deeper");
    // Arguments that the host has to refuse, each with a part of the message that says why.
    const std::pair<juce::StringArray, juce::String> cases[] = {
        {{"--plugin", missing}, "no VST3 plug-in at"},
        {juce::StringArray(missing), "no such file"},
        {juce::StringArray(text.getFullPathName()),
         text.getFullPathName() + " is no patch, and no recording in a format that is read (WAV, AIFF, FLAC"},
        {juce::StringArray(empty.getFullPathName()), empty.getFullPathName() + " is empty"},
        {juce::StringArray(soundless.getFullPathName()), soundless.getFullPathName() + " is a recording without sound"},
        {juce::StringArray(home.dir.getFullPathName()), home.dir.getFullPathName() + " is a folder, not a file"},
        {{"--midi", home.dir.getFullPathName()}, home.dir.getFullPathName() + " is a folder, not a file"},
        {{"--rate", "fast"}, "is no number"},
        {{"--open-gl", "maybe"}, "is neither on nor off"},
        {{"--notes", "60", "--foo"}, "unknown option --foo"},
        {{"--seconds"}, "--seconds needs a value"},
        {{recording, text.getFullPathName()},
         "one patch, state or recording at a time, not both " + recording + " and " + text.getFullPathName()},
        {{"--render", deeper.getChildFile("out.wav").getFullPathName()},
         "no folder " + deeper.getFullPathName() + " to write out.wav into"},
    };
    for (const auto& [arguments, message] : cases) {
        // Each refusal ends with exit code 1, and no decomposition may have begun, not even where
        // a good recording comes before the bad argument.
        EXPECT_EQ(run(arguments), 1) << message;
        EXPECT_THAT(printed, testing::HasSubstr(message.toStdString()));
        EXPECT_THAT(printed, testing::Not(testing::HasSubstr("Decomposing"))) << message;
    }
    // Refusing to render into a folder that does not exist must not create it on the way.
    EXPECT_FALSE(juce::File(missing).exists());
}

} // namespace
} // namespace zent
