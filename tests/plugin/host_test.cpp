#include "support/fresh_home.h"
#include "support/paths.h"
#include "support/recordings.h"

#include <gmock/gmock.h>
#include <juce_audio_formats/juce_audio_formats.h>

namespace zent {
namespace {

struct Host : testing::Test {
    /// Runs the development host and returns its exit code.
    int run(juce::StringArray arguments) {
        arguments.insert(0, built_program("tarvo_host").getFullPathName());
        juce::ChildProcess host;
        EXPECT_TRUE(host.start(arguments));
        printed = host.readAllProcessOutput().toStdString();
        EXPECT_TRUE(host.waitForProcessToFinish(120'000));
        return static_cast<int>(host.getExitCode());
    }

    juce::AudioBuffer<float> render(juce::StringArray arguments) {
        arguments.addArray({"--render", wav.getFullPathName().toRawUTF8()});
        EXPECT_EQ(run(arguments), 0) << printed;
        EXPECT_THAT(printed, testing::HasSubstr(wav.getFullPathName().toStdString()));

        juce::AudioBuffer<float> audio;
        if (const std::unique_ptr<juce::AudioFormatReader> reader{
                juce::WavAudioFormat().createReaderFor(new juce::FileInputStream(wav), true)}) {
            audio.setSize(static_cast<int>(reader->numChannels), static_cast<int>(reader->lengthInSamples));
            reader->read(&audio, 0, audio.getNumSamples(), 0, true, true);
        }
        return audio;
    }

    FreshHome home;
    const juce::File wav = home.dir.getChildFile("out.wav");
    std::string printed;
};

TEST_F(Host, RendersSilenceWithoutNotes) {
    const auto audio = render({"--notes", ",", "--seconds", "1", "--wait", "0"});
    EXPECT_EQ(audio.getNumChannels(), 2);
    ASSERT_EQ(audio.getNumSamples(), 48000);
    EXPECT_EQ(audio.getMagnitude(0, 48000), 0.0f);
}

TEST_F(Host, PlaysARecordingAsSixLanes) {
    const auto audio =
        render({recording_file("ambi_choir").getFullPathName(), "--notes", "60,67", "--seconds", "1.5", "--wait", "0"});
    ASSERT_EQ(audio.getNumSamples(), 72000);
    EXPECT_THAT(audio.getRMSLevel(0, 0, 72000), testing::AllOf(testing::Gt(1e-3f), testing::Lt(1.0f)));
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
