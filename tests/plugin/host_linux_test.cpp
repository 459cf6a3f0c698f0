#include "platform/file_lock.h"
#include "storage/locations.h"
#include "support/audio_files.h"
#include "support/fresh_home.h"
#include "support/paths.h"
#include "support/plugin/host_rig.h"
#include "support/plugin/x_display_linux.h"
#include "support/recordings.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <regex>
#include <string>
#include <vector>

extern char** environ;

namespace zent {
namespace {

/// Whether a line that the tracer logged is an attempt to reach an X server: on its local socket, or on the port of
/// one of the first hundred displays.
bool reaches_a_display(const juce::String& call) {
    static const std::regex display_port(R"(htons\(60[0-9]{2}\))");
    return call.contains(".X11-unix/") || std::regex_search(call.toStdString(), display_port);
}

struct HostWithoutDisplay : testing::Test, HostRig {
    const juce::File trace = home.dir.getChildFile("connections.txt");
};

// Without a display named, the window system would fall back to the machine's first one, whether a server is there or
// not. So the test looks at the attempts, not at a server: the tracer logs every connection that the host, the
// instrument it decomposes with and the plug-in's own threads try, also those that fail.
TEST_F(HostWithoutDisplay, DecomposesAndRendersWithoutTryingAnyXServer) {
    // The leak check at the end of a sanitized build stops the threads by tracing them, which the tracer does already.
    auto leak_options = juce::SystemStats::getEnvironmentVariable("LSAN_OPTIONS", {});
    leak_options << (leak_options.isEmpty() ? "" : ":") << "detect_leaks=0";
    launcher = juce::StringArray::fromTokens("env -u DISPLAY", false);
    launcher.add("LSAN_OPTIONS=" + leak_options);
    launcher.addArray(juce::StringArray::fromTokens("strace -f -e trace=connect -o", false));
    launcher.add(trace.getFullPathName());
    const auto audio =
        render({recording_file("ambi_choir").getFullPathName(), "--notes", "60", "--seconds", "0.5", "--wait", "0"});
    EXPECT_EQ(audio.getNumSamples(), 24000);

    const auto traced = trace.loadFileAsString();
    ASSERT_THAT(traced.toStdString(), testing::HasSubstr("+++ exited with 0 +++")) << "the trace missed the end";
    for (const auto& call : juce::StringArray::fromLines(traced))
        EXPECT_FALSE(reaches_a_display(call)) << call;
}

TEST_F(HostWithoutDisplay, RendersIntoTheCurrentFolderByDefault) {
    const auto folder = home.dir.getChildFile("here");
    folder.createDirectory();
    launcher = {"env", "-u", "DISPLAY", "-C", folder.getFullPathName()};
    EXPECT_EQ(run({"--notes", ",", "--seconds", "0.1", "--wait", "0"}), 0) << printed;
    const auto rendered = folder.getChildFile("render.wav");
    EXPECT_EQ(printed, rendered.getFullPathName() + "\n");
    EXPECT_GT(rendered.getSize(), 0);
}

// Whoever renders with no display in the checkout, as the README has it, finds nothing new to commit.
TEST(Checkout, IgnoresTheRenderThatTheHostWritesByDefault) {
    const auto root = source_file(".");
    if (!root.getChildFile(".git").exists())
        GTEST_SKIP() << "not a git checkout";
    juce::ChildProcess git;
    ASSERT_TRUE(git.start(juce::StringArray{"git", "-C", root.getFullPathName(), "check-ignore", "-q", "render.wav"}));
    git.readAllProcessOutput();
    EXPECT_EQ(git.getExitCode(), 0u);
}

// A window without sound is of little use, but a render writes what the window would have played.
struct HostWithoutSound : testing::Test, HostRig {};

TEST_F(HostWithoutSound, SaysThatARenderWritesWhatWouldBeHeard) {
    // With no definitions, the sound system finds no device, also on a machine that has some.
    const auto no_devices = home.dir.getChildFile("no_devices.conf");
    ASSERT_TRUE(no_devices.create());
    launcher = {"env", "ALSA_CONFIG_PATH=" + no_devices.getFullPathName()};
    EXPECT_EQ(run({"--quit-after", "500"}), 0) << printed;
    EXPECT_THAT(printed, testing::HasSubstr("tarvo_host: no audio device; nothing will be heard. --render FILE writes "
                                            "what would be heard to a WAV file\n"));
}

/// The run script in a copy of the repository that holds only what the script reads, with the programs that a build
/// calls replaced by stand-ins that log their calls and do nothing else.
struct RunScript : testing::Test {
    RunScript() {
        for (const auto* path : {"scripts/run", "scripts/common.sh", "scripts/packages.txt", "tools/host/usage.txt"}) {
            root.getChildFile(path).getParentDirectory().createDirectory();
            source_file(path).copyFileTo(root.getChildFile(path));
        }
        root.getChildFile("scripts/run").setExecutePermission(true);
        stand_ins.createDirectory();
        for (const auto* program : {"cmake", "apt-get", "sudo", "dpkg-query"}) {
            const auto stand_in = stand_ins.getChildFile(program);
            // The packages are all installed.
            stand_in.replaceWithText("#!/bin/sh\necho \"$(basename \"$0\") $*\" >> " + calls.getFullPathName() +
                                         "\n[ \"$(basename \"$0\")\" = dpkg-query ] && echo installed\nexit 0\n",
                                     false, false, "\n");
            EXPECT_TRUE(stand_in.setExecutePermission(true)) << program;
        }
    }

    /// What the script printed on both streams.
    std::string run(const juce::StringArray& settings, const juce::StringArray& arguments) {
        juce::StringArray command{"env", "PATH=" + stand_ins.getFullPathName() + ":/usr/bin:/bin"};
        command.addArray(settings);
        command.add(root.getChildFile("scripts/run").getFullPathName());
        command.addArray(arguments);
        juce::ChildProcess script;
        EXPECT_TRUE(script.start(command));
        const auto printed = script.readAllProcessOutput().toStdString();
        EXPECT_TRUE(script.waitForProcessToFinish(60'000));
        exit_code = static_cast<int>(script.getExitCode());
        return printed;
    }

    FreshHome home;
    const juce::File root = home.dir.getChildFile("repository");
    const juce::File stand_ins = home.dir.getChildFile("bin");
    const juce::File calls = home.dir.getChildFile("calls.txt");
    int exit_code = -1;
};

TEST_F(RunScript, ShowsTheHelpAtOnceWithoutBuilding) {
    for (const auto* help : {"--help", "-h"}) {
        const auto printed = run({}, {"ambi_choir.flac", help});
        EXPECT_EQ(exit_code, 0) << help;
        EXPECT_THAT(printed, testing::StartsWith("usage: scripts/run [options]")) << help;
        EXPECT_THAT(printed, testing::HasSubstr(source_file("tools/host/usage.txt")
                                                    .loadFileAsString()
                                                    .fromFirstOccurrenceOf("\n", false, false)
                                                    .toStdString()));
        EXPECT_FALSE(calls.exists()) << calls.loadFileAsString();
    }
}

TEST_F(RunScript, BuildsWithTheJobsThatTheEnvironmentAsksFor) {
    run({"CMAKE_BUILD_PARALLEL_LEVEL=2"}, {"--quit-after", "0"});
    EXPECT_THAT(calls.loadFileAsString().toStdString(),
                testing::HasSubstr("cmake --build " + root.getFullPathName().toStdString() +
                                   "/build/release --parallel 2 --target Tarvo_VST3 tarvo_host"));
}

/// Hosts that idle before they render, so that they live until they are killed, in a temporary folder of the test's.
struct HostHomes : testing::Test, HostRig {
    HostHomes() { temp_dir.createDirectory(); }

    ~HostHomes() override {
        for (const pid_t host : started)
            if (waitpid(host, nullptr, WNOHANG) == 0) {
                kill(host, SIGKILL);
                waitpid(host, nullptr, 0);
            }
    }

    juce::Array<juce::File> homes() const {
        return temp_dir.findChildFiles(juce::File::findDirectories, false, "tarvo-*");
    }

    /// Returns the host's home once the plug-in has written into it, by which time the host is ready for signals.
    std::pair<pid_t, juce::File> start_idle_host() {
        const auto before = homes();
        const pid_t host = start_host({"--notes", ",", "--wait", "600000"}, "/dev/null");

        for (int polls = 0; polls < 6000; ++polls) {
            for (const auto& folder : homes())
                if (!before.contains(folder) &&
                    !folder.findChildFiles(juce::File::findFiles, true, "*", juce::File::FollowSymlinks::no).isEmpty())
                    return {host, folder};
            juce::Thread::sleep(10);
        }
        ADD_FAILURE() << "the host made no home";
        return {host, {}};
    }

    /// A host that renders into a file that it never finishes, or opens its window, and prints on both streams into
    /// `output`. `extra` settings of the environment take the place of those of the same names.
    pid_t start_host(const std::vector<std::string>& arguments, const std::string& output, bool renders = true,
                     const std::vector<std::string>& extra = {}) {
        std::vector<std::string> words{built_program("tarvo_host").getFullPathName().toStdString()};
        words.insert(words.end(), arguments.begin(), arguments.end());
        if (renders)
            words.insert(words.end(), {"--render", home.dir.getChildFile("never.wav").getFullPathName().toStdString()});
        std::vector<std::string> settings{"TMPDIR=" + temp_dir.getFullPathName().toStdString()};
        settings.insert(settings.end(), extra.begin(), extra.end());
        const auto is_replaced = [&](const juce::String& setting) {
            for (const auto& replacing : settings)
                if (setting.startsWith(juce::String(replacing).upToFirstOccurrenceOf("=", true, false)))
                    return true;
            return false;
        };
        for (char** setting = environ; *setting != nullptr; ++setting)
            if (!is_replaced(*setting))
                settings.emplace_back(*setting);

        const auto pointers = [](std::vector<std::string>& texts) {
            std::vector<char*> list;
            for (auto& text : texts)
                list.push_back(text.data());
            list.push_back(nullptr);
            return list;
        };
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        pid_t host = 0;
        EXPECT_EQ(
            posix_spawn(&host, words[0].c_str(), &actions, nullptr, pointers(words).data(), pointers(settings).data()),
            0);
        posix_spawn_file_actions_destroy(&actions);
        started.push_back(host);
        return host;
    }

    static int end(pid_t host, int signal) {
        kill(host, signal);
        int status = 0;
        waitpid(host, &status, 0);
        return WIFSIGNALED(status) ? WTERMSIG(status) : -1;
    }

    const juce::File temp_dir = home.dir.getChildFile("temp");
    std::vector<pid_t> started;
};

TEST_F(HostHomes, AnInterruptAHangUpAndATerminationDeleteTheHome) {
    for (const int signal : {SIGINT, SIGHUP, SIGTERM}) {
        const auto [host, folder] = start_idle_host();
        ASSERT_TRUE(folder.isDirectory());
        EXPECT_EQ(end(host, signal), signal) << "it ends as the signal asks";
        // The home and its lock go once the host is gone, which is when this test hears of the host's end.
        for (int polls = 0; polls < 1000 && temp_dir.getNumberOfChildFiles(juce::File::findFilesAndDirectories) > 0;
             ++polls)
            juce::Thread::sleep(10);
        EXPECT_FALSE(folder.exists()) << strsignal(signal);
        EXPECT_EQ(temp_dir.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 0) << strsignal(signal);
    }
}

// An interrupt in the middle of the line of progress leaves the terminal at the start of a line of its own.
TEST_F(HostHomes, AnInterruptDuringTheDecompositionEndsTheLineOfProgress) {
    // As much noise as is decomposed, which takes seconds.
    constexpr int RATE = 44100;
    juce::Random random(38);
    juce::Array<float> noise;
    for (int i = 0; i < 30 * RATE; ++i)
        noise.add(random.nextFloat() - 0.5f);
    const auto recording = home.dir.getChildFile("noise.wav");
    ASSERT_TRUE(write_audio_file(recording, {noise, noise}, RATE));
    const auto output = home.dir.getChildFile("printed.txt");

    const pid_t host = start_host({recording.getFullPathName().toStdString()}, output.getFullPathName().toStdString());
    for (int polls = 0; polls < 6000 && !output.loadFileAsString().contains(" %"); ++polls)
        juce::Thread::sleep(10);
    EXPECT_EQ(end(host, SIGINT), SIGINT);
    const auto printed = output.loadFileAsString();
    ASSERT_TRUE(printed.contains("Decomposing noise.wav: ")) << printed;
    EXPECT_FALSE(printed.contains("100 %")) << "it was interrupted";
    EXPECT_TRUE(printed.endsWith(" %\n")) << printed;
}

/// What a command printed on its standard output, with the exit code that it ended with.
std::pair<int, juce::String> command_output(const juce::StringArray& command) {
    juce::ChildProcess child;
    if (!child.start(command))
        return {-1, {}};
    const auto printed = child.readAllProcessOutput();
    return {static_cast<int>(child.getExitCode()), printed};
}

// The README's first patch, as a user makes it in the window: click the name, type one, press SAVE. It outlives the
// host, whose home goes.
TEST_F(HostHomes, APatchSavedInTheWindowOutlivesTheHost) {
    const auto kept = user_data_dir().getSiblingFile("Tarvo host patches");
    const auto output = home.dir.getChildFile("printed.txt");
    const auto before = homes();
    const pid_t host = start_host({}, output.getFullPathName().toStdString(), false);
    for (int polls = 0; polls < 6000 && !output.loadFileAsString().contains("patches that you save"); ++polls)
        juce::Thread::sleep(10);
    const auto [found, window] =
        // Bounded: a window that never opens fails the test rather than holding it for ever.
        command_output({"timeout", "120", "xdotool", "search", "--sync", "--onlyvisible", "--name", "Tarvo host"});
    ASSERT_EQ(found, 0) << output.loadFileAsString();
    const auto id = window.trim().upToFirstOccurrenceOf("\n", false, false);
    const auto host_window = static_cast<std::uint64_t>(id.getLargeIntValue());

    // Where the editor lays out the patch's name and the button beside it, from the window's top left corner.
    constexpr int NAME_X = 111;
    constexpr int SAVE_X = 349;
    constexpr int ROW_Y = 28;
    // The editor is a window of the plug-in's inside one of the host's, and it comes some time after the host's
    // window: a click before it has drawn its controls goes to the host's window, and the keys after it nowhere.
    const XDisplay display;
    ASSERT_TRUE(display.is_open());
    const auto deadline = juce::Time::getMillisecondCounter() + 120'000;
    const auto wait_for = [&](const auto& is_done) {
        while (!is_done() && juce::Time::getMillisecondCounter() < deadline)
            juce::Thread::sleep(10);
        return is_done();
    };
    const auto editor_shows = [&](int x) {
        return display.windows_at(host_window, x, ROW_Y).size() >= 2 &&
               display.shows_a_drawing_at(host_window, x, ROW_Y, 8);
    };
    ASSERT_TRUE(wait_for([&] { return editor_shows(NAME_X) && editor_shows(SAVE_X); }))
        << "the editor never showed the patch's name and the button beside it\n"
        << output.loadFileAsString();

    const auto click = [&](int x, int y) {
        return command_output({"timeout", "60", "xdotool", "mousemove", "--sync", "--window", id, juce::String(x),
                               juce::String(y), "click", "1"})
            .first;
    };
    // The keys go where the input focus is, which the name's field takes into the editor's window when clicked.
    ASSERT_EQ(click(NAME_X, ROW_Y), 0);
    ASSERT_TRUE(wait_for([&] {
        const auto clicked = display.windows_at(host_window, NAME_X, ROW_Y);
        return clicked.size() >= 2 && std::find(clicked.begin() + 1, clicked.end(), display.focus()) != clicked.end();
    })) << "the patch's name never took the keyboard's input";
    EXPECT_EQ(command_output({"xdotool", "key", "ctrl+a"}).first, 0);
    EXPECT_EQ(command_output({"xdotool", "type", "MY GUITAR"}).first, 0);
    EXPECT_EQ(command_output({"xdotool", "key", "Return"}).first, 0);
    EXPECT_EQ(click(SAVE_X, ROW_Y), 0);
    const auto saved = kept.getChildFile("MY GUITAR.tarvo");
    for (int polls = 0; polls < 6000 && !saved.existsAsFile(); ++polls)
        juce::Thread::sleep(10);

    EXPECT_EQ(end(host, SIGTERM), SIGTERM);
    // The home goes once the host is gone, which is when this test hears of the host's end.
    for (int polls = 0; polls < 1000 && homes() != before; ++polls)
        juce::Thread::sleep(10);
    EXPECT_EQ(homes(), before) << "everything else goes with the host's home";
    EXPECT_GT(saved.getSize(), 0) << output.loadFileAsString();
}

// Another start sweeps the temporary folder while a host waits at a step of claiming its home: before it locks its
// claim, before the claim takes its name, and before the home is made. The waiting host keeps its home and its claim
// when it goes on, and leaves nothing that the next start does not take when it is killed there.
TEST_F(HostHomes, AStartThatWaitsOrDiesWhileItClaimsItsHomeLosesNothingAndLeavesNothing) {
    launcher = {"env", "TMPDIR=" + temp_dir.getFullPathName()};
    const auto sweep = [&] { render({"--notes", ",", "--seconds", "0.1", "--wait", "0"}); };
    const auto leak_options = juce::SystemStats::getEnvironmentVariable("ASAN_OPTIONS", {});
    for (const std::string step : {"flock", "rename", "mkdir"})
        for (const bool is_killed : {false, true}) {
            SCOPED_TRACE(step + (is_killed ? ", killed" : ", going on"));
            ASSERT_EQ(temp_dir.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 0);
            // The sanitizers' library would otherwise refuse to come after the one that pauses.
            const pid_t host =
                start_host({"--notes", ",", "--wait", "600000"}, "/dev/null", true,
                           {"LD_PRELOAD=" + built_file("bin/pause_before.so").getFullPathName().toStdString(),
                            "PAUSE_BEFORE=" + step,
                            "ASAN_OPTIONS=" + (leak_options + (leak_options.isEmpty() ? "" : ":")).toStdString() +
                                "verify_asan_link_order=0"});
            int status = 0;
            bool is_stopped = false;
            for (int polls = 0; polls < 12000 && !is_stopped && homes().isEmpty(); ++polls) {
                is_stopped = waitpid(host, &status, WUNTRACED | WNOHANG) == host && WIFSTOPPED(status);
                juce::Thread::sleep(10);
            }
            ASSERT_TRUE(is_stopped) << "the host never waited at the step";

            sweep();
            if (is_killed) {
                EXPECT_EQ(end(host, SIGKILL), SIGKILL);
                sweep();
                EXPECT_EQ(temp_dir.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 0)
                    << temp_dir.findChildFiles(juce::File::findFilesAndDirectories, false).getFirst().getFullPathName();
                continue;
            }

            kill(host, SIGCONT);
            juce::File folder;
            for (int polls = 0; polls < 12000 && folder == juce::File(); ++polls) {
                for (const auto& found : homes())
                    if (!found.findChildFiles(juce::File::findFiles, true, "*", juce::File::FollowSymlinks::no)
                             .isEmpty())
                        folder = found;
                juce::Thread::sleep(10);
            }
            ASSERT_TRUE(folder.isDirectory()) << "the host made no home";
            const auto claim = folder.getSiblingFile(folder.getFileName() + ".lock");
            EXPECT_TRUE(claim.existsAsFile());
            EXPECT_TRUE(FileLock(claim).is_taken());
            sweep();
            EXPECT_TRUE(folder.isDirectory()) << "a living host keeps its home";

            EXPECT_EQ(end(host, SIGTERM), SIGTERM);
            for (int polls = 0; polls < 1000 && temp_dir.getNumberOfChildFiles(juce::File::findFilesAndDirectories) > 0;
                 ++polls)
                juce::Thread::sleep(10);
        }
}

TEST_F(HostHomes, TheHomeOfAKilledHostGoesAtTheNextStartAndThatOfALivingOneStays) {
    const auto [killed, killed_home] = start_idle_host();
    EXPECT_EQ(end(killed, SIGKILL), SIGKILL);
    ASSERT_TRUE(killed_home.isDirectory());

    const auto [first, first_home] = start_idle_host();
    EXPECT_FALSE(killed_home.exists());
    const auto [second, second_home] = start_idle_host();
    EXPECT_TRUE(first_home.isDirectory());
    EXPECT_TRUE(second_home.isDirectory());
    end(first, SIGTERM);
    end(second, SIGTERM);

    // A host that ends by itself leaves nothing, and takes what the others left.
    launcher = {"env", "TMPDIR=" + temp_dir.getFullPathName()};
    render({"--notes", ",", "--seconds", "0.1", "--wait", "0"});
    EXPECT_EQ(temp_dir.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 0)
        << temp_dir.findChildFiles(juce::File::findFilesAndDirectories, false).getFirst().getFullPathName();
}

} // namespace
} // namespace zent
