#include "support/plugin/host_rig.h"
#include "support/recordings.h"

#include <regex>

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

} // namespace
} // namespace zent
