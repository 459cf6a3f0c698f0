#include "platform/data_roots.h"
#include "processor/tarvo_processor.h"
#include "storage/locations.h"

#include <gmock/gmock.h>
#include <windows.h>

namespace zent {
namespace {

using testing::ContainsRegex;
using testing::HasSubstr;

constexpr int HANDLED_BY_HOST = 42;

/// The crashing process has a home folder of its own, so it prints the reports that it finds there.
LONG WINAPI host_filter(EXCEPTION_POINTERS*) {
    for (const auto& report : crash_reports_dir().findChildFiles(juce::File::findFiles, false))
        std::fputs((report.getFileName() + ": " + report.loadFileAsString()).toRawUTF8(), stderr);
    std::fflush(stderr);
    user_home_root().deleteRecursively();
    TerminateProcess(GetCurrentProcess(), HANDLED_BY_HOST);
    return EXCEPTION_EXECUTE_HANDLER;
}

void crash_with_an_instance_open() {
    SetUnhandledExceptionFilter(host_filter);
    const TarvoProcessor remaining;
    { const TarvoProcessor closed; }
    *static_cast<volatile char*>(VirtualAlloc(nullptr, 1, MEM_COMMIT, PAGE_NOACCESS)) = 1;
}

TEST(CrashReportDeathTest, IsWrittenBeforeTheHostsFilterRuns) {
    EXPECT_EXIT(crash_with_an_instance_open(), testing::ExitedWithCode(HANDLED_BY_HOST),
                testing::AllOf(ContainsRegex(R"(crashlog_\d+ \w+ \d+ \d+-\d+-\d+\.txt: Tarvo crashed: Exception 0x)"),
                               HasSubstr("0: processor_tests.exe + 0x")));
}

TEST(CrashReport, TheLastInstanceGivesTheHostItsFilterBack) {
    const auto filter_of_the_test = SetUnhandledExceptionFilter(host_filter);
    { const TarvoProcessor first, second; }
    EXPECT_TRUE(SetUnhandledExceptionFilter(filter_of_the_test) == host_filter);
}

} // namespace
} // namespace zent
