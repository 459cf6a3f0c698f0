#pragma once

#include "support/fresh_home.h"
#include "support/paths.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <juce_audio_formats/juce_audio_formats.h>

namespace zent {

/// Runs the development host as a program of its own, in a home folder of its own.
struct HostRig {
    /// Returns the host's exit code; what it printed, on both streams, is in `printed`. The launcher's words, when
    /// there are any, come before the host's path.
    int run(const juce::StringArray& arguments) {
        juce::StringArray command;
#if JUCE_LINUX
        // Where no runtime folder is named, the sound server's client library makes one in the temporary folder, and
        // leaves it there: the host's goes into its home.
        if (juce::SystemStats::getEnvironmentVariable("XDG_RUNTIME_DIR", {}).isEmpty()) {
            const auto runtime = home.dir.getChildFile("runtime");
            EXPECT_TRUE(runtime.createDirectory());
            std::filesystem::permissions(runtime.getFullPathName().toStdString(), std::filesystem::perms::owner_all);
            command.addArray({"env", "XDG_RUNTIME_DIR=" + runtime.getFullPathName()});
        }
#endif
        command.addArray(launcher);
        command.add(built_program("tarvo_host").getFullPathName());
        command.addArray(arguments);
        juce::ChildProcess host;
        EXPECT_TRUE(host.start(command));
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
    juce::StringArray launcher;
    std::string printed;
};

} // namespace zent
