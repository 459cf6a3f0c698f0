/*
 * Crashes a child process with an instance open and checks the report and the log that it leaves,
 * and that the last instance puts the host's exception filter back. The child prints both from
 * within the host's filter, which proves that they were written before it ran, and the parent
 * takes the printed lines apart.
 */
#include "core/log.h"
#include "platform/data_roots.h"
#include "processor/tarvo_processor.h"
#include "storage/locations.h"

#include <gmock/gmock.h>
#include <windows.h>

namespace zent {
namespace {

constexpr int HANDLED_BY_HOST = 42;

/// The text on one line, with its line ends spelt out.
juce::String on_one_line(const juce::String& text) {
    // The parent splits the output at its line ends, so a report must not bring any of its own.
    // Spelt out, they also escape the translation of line ends in text mode.
    return text.replace("\r", "<CR>").replace("\n", "<LF>");
}

/// The crashing process has a home folder of its own, so it prints the reports and the log that it finds there, a line
/// for each.
LONG WINAPI host_filter(EXCEPTION_POINTERS*) {
    juce::String printed;
    for (const auto& report : crash_reports_dir().findChildFiles(juce::File::findFiles, false))
        printed << "report " << report.getFileName() << ": " << on_one_line(report.loadFileAsString()) << "\n";
    printed << "log: " << on_one_line(LogFile::location().loadFileAsString()) << "\n";
    std::fputs(printed.toRawUTF8(), stderr);
    // TerminateProcess neither flushes streams nor runs destructors, so the output and the home
    // folder are seen to by hand before it.
    std::fflush(stderr);
    user_home_root().deleteRecursively();
    TerminateProcess(GetCurrentProcess(), HANDLED_BY_HOST);
    return EXCEPTION_EXECUTE_HANDLER;
}

void crash_with_an_instance_open() {
    // Set before the first instance opens, which then finds it as the host's filter. Closing one
    // of two instances must not end the reporting.
    SetUnhandledExceptionFilter(host_filter);
    const TarvoProcessor remaining;
    { const TarvoProcessor closed; }
    *static_cast<volatile char*>(VirtualAlloc(nullptr, 1, MEM_COMMIT, PAGE_NOACCESS)) = 1;
}

TEST(CrashReportDeathTest, IsWrittenBeforeTheHostsFilterRuns) {
    std::string printed;
    // The exit code alone shows that the host's filter ran to its end.
    EXPECT_EXIT(crash_with_an_instance_open(), testing::ExitedWithCode(HANDLED_BY_HOST),
                testing::Truly([&](const std::string& text) {
                    printed = text; // Examined below, where a failure can say what is wrong.
                    return true;
                }));

    juce::StringArray reports;
    juce::String log;
    for (const auto& line : juce::StringArray::fromLines(juce::String::fromUTF8(printed.c_str()))) {
        if (line.startsWith("report "))
            reports.add(line.fromFirstOccurrenceOf("report ", false, false));
        else if (line.startsWith("log: "))
            log = line.fromFirstOccurrenceOf("log: ", false, false);
    }
    ASSERT_EQ(reports.size(), 1) << printed;
    // A printed report is its file name, then a colon and a space, then its text.
    EXPECT_THAT(reports[0].upToFirstOccurrenceOf(": ", false, false).toStdString(),
                testing::MatchesRegex(R"(crashlog_\d+ \w+ \d+ \d+-\d+-\d+\.txt)"));

    const auto text = reports[0].fromFirstOccurrenceOf(": ", false, false);
    EXPECT_TRUE(text.startsWith("Tarvo crashed: Exception 0x<CR><LF>")) << text;
    EXPECT_FALSE(text.replace("<CR><LF>", "").contains("<CR>") || text.replace("<CR><LF>", "").contains("<LF>"))
        << text;

    // The second line of the report, between its first two line ends.
    const auto first_frame =
        text.fromFirstOccurrenceOf("<CR><LF>", false, false).upToFirstOccurrenceOf("<CR><LF>", false, false);
    ASSERT_TRUE(first_frame.startsWith("0: processor_tests.exe + 0x")) << text;
    EXPECT_TRUE(log.contains(" [ STATIC ] (-) " + first_frame)) << log;
}

TEST(CrashReport, TheLastInstanceGivesTheHostItsFilterBack) {
    const auto filter_of_the_test = SetUnhandledExceptionFilter(host_filter);
    { const TarvoProcessor first, second; }
    // The call returns the filter it replaces, so it checks for the host's and puts the test's own
    // back in one step.
    EXPECT_TRUE(SetUnhandledExceptionFilter(filter_of_the_test) == host_filter);
}

} // namespace
} // namespace zent
