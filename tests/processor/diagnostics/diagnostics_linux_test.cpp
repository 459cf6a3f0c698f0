/*
 * Crashes a child process on purpose and checks that a report is written before the host's SIGSEGV
 * handler gets its turn, then that the SIMD checks run once per process. The crash child writes
 * into the same home folder as the test, so the parent reads the report and the log from there.
 */
#include "core/log.h"
#include "processor/self_check.h"
#include "processor/tarvo_processor.h"
#include "storage/locations.h"
#include "support/fresh_home.h"

#include <csignal>
#include <gmock/gmock.h>
#include <sys/mman.h>
#include <unistd.h>

namespace zent {
namespace {

// An exit code of its own tells that the host's handler ran, and not that the signal ended the
// process.
constexpr int HANDLED_BY_HOST = 42;

void host_handler(int) {
    // Unlike exit, this may be called in a signal handler, and it runs no destructors that could
    // remove the report.
    _exit(HANDLED_BY_HOST);
}

// Writing to a page without access rights raises SIGSEGV; volatile keeps the write from being
// optimised away.
void touch_forbidden_page() {
    *static_cast<volatile char*>(mmap(nullptr, 1, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)) = 1;
}

TEST(CrashReportDeathTest, IsWrittenBeforeTheHostsHandlerRunsAndOnlyWhileAnInstanceIsOpen) {
    const FreshHome home;
    const auto reports = [] { return crash_reports_dir().findChildFiles(juce::File::findFiles, false); };
    // Set before the first instance opens, so that the instance finds it as the host's handler.
    const auto handler_of_the_test = std::signal(SIGSEGV, host_handler);
    {
        const TarvoProcessor remaining;
        { const TarvoProcessor closed; }
        EXPECT_EXIT(touch_forbidden_page(), testing::ExitedWithCode(HANDLED_BY_HOST), "");
    }
    // signal returns the handler it replaces: with both instances closed, that must be the host's
    // again.
    EXPECT_EQ(std::signal(SIGSEGV, handler_of_the_test), host_handler);

    ASSERT_EQ(reports().size(), 1);
    EXPECT_THAT(reports()[0].getFileName().toStdString(),
                testing::MatchesRegex(R"(crashlog_[0-9]+ [A-Za-z]{3} [0-9]{4} [0-9]+-[0-9]{2}-[0-9]{2}\.txt)"));

    const auto text = reports()[0].loadFileAsString();
    EXPECT_TRUE(text.startsWith("Tarvo crashed: Exception 0x\r\n"));
    // With the pairs taken out, a carriage return or line feed that stood alone would remain.
    EXPECT_FALSE(text.replace("\r\n", "").containsAnyOf("\r\n"));

    const auto first_frame = juce::StringArray::fromLines(text)[1];
    ASSERT_TRUE(first_frame.isNotEmpty());
    EXPECT_TRUE(LogFile::location().loadFileAsString().contains(" [ STATIC ] (-) " + first_frame));
}

/// Prints what two instances log about the checks.
void open_two_instances() {
    {
        const FreshHome home;
        const TarvoProcessor first, second;
        for (const auto& line : juce::StringArray::fromLines(LogFile::location().loadFileAsString()))
            if (line.contains("SIMD check") || line.contains("in SIMD"))
                std::fputs(line.fromLastOccurrenceOf(") ", false, false).toRawUTF8(), stderr);
    }
    user_home_root().deleteFile(); // The child leaves before its sandbox can tidy up.
    _exit(has_simd_errors() ? 1 : 0);
}

TEST(SelfCheckDeathTest, RunsOncePerProcess) {
    // This style starts the program afresh, so no earlier test has run the checks.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The pattern spans the whole output, so a second run of the checks would add its line and
    // fail it. The number changes with the number of checks.
    EXPECT_EXIT(open_two_instances(), testing::ExitedWithCode(0), "^Performed 23 SIMD checks w/o any issue\\.$");
}

} // namespace
} // namespace zent
