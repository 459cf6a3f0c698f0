/*
 * Raises real signals in child processes and reads the order of handlers from stderr, with a host
 * handler, a later handler and the report each writing a word. The exit status tells whether the
 * signal's default action or the host's handler ended the child.
 */
#include "platform/crash_handler.h"

#include <csignal>
#include <cstdio>
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <unistd.h>

// Each case runs in a child process, and tells what happened in what order on stderr.

namespace zent {
namespace {

constexpr int HANDLED_BY_HOST = 42;

void report() {
    std::fputs("report;", stderr);
}

void faulty_report() {
    report();
    // Raised while the first signal is still being handled. Were it held back until then, "went
    // on;" would be printed and the anchored pattern would not match.
    std::raise(SIGSEGV);
    std::fputs("went on;", stderr);
}

void host_handler(int) {
    std::fputs("host;", stderr);
    _exit(HANDLED_BY_HOST);
}

// Filled by sigaction with the action that later_handler replaced, so that it can pass the signal
// down.
struct sigaction beneath_later_handler;

void later_handler(int number, siginfo_t* info, void* context) {
    std::fputs("later;", stderr);
    beneath_later_handler.sa_sigaction(number, info, context);
}

void crash_without_host_handler(int number) {
    const rlimit no_core_file{0, 0};
    setrlimit(RLIMIT_CORE, &no_core_file);
    // Puts the default action beneath the handler, so that the chain ends in death by the signal.
    std::signal(number, SIG_DFL);
    const ScopedCrashHandler handler(report);
    std::raise(number);
}

void crash_inside_report() {
    std::signal(SIGSEGV, host_handler);
    const ScopedCrashHandler handler(faulty_report);
    std::raise(SIGSEGV);
}

void crash_under_later_handler(bool reopen) {
    std::signal(SIGSEGV, host_handler);
    {
        const ScopedCrashHandler handler(report);
        struct sigaction later {};
        later.sa_sigaction = later_handler;
        later.sa_flags = SA_SIGINFO;
        sigaction(SIGSEGV, &later, &beneath_later_handler);
    }
    if (reopen) {
        const ScopedCrashHandler handler(report);
        std::raise(SIGSEGV);
    }
    // Reached only without reopen, as host_handler ends the process otherwise. The scoped handler
    // is gone by now, yet later_handler still calls into it, and the signal must reach the host
    // without a report.
    std::raise(SIGSEGV);
}

TEST(CrashHandlerDeathTest, ReportsAndThenDiesOfTheSameSignal) {
    for (const int number : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS})
        EXPECT_EXIT(crash_without_host_handler(number), testing::KilledBySignal(number), "^report;");
}

TEST(CrashHandlerDeathTest, AFaultInTheReportChainsAtOnce) {
    EXPECT_EXIT(crash_inside_report(), testing::ExitedWithCode(HANDLED_BY_HOST), "^report;host;$");
}

TEST(CrashHandlerDeathTest, LeavesALaterHandlerInPlace) {
    EXPECT_EXIT(crash_under_later_handler(false), testing::ExitedWithCode(HANDLED_BY_HOST), "^later;host;$");
    EXPECT_EXIT(crash_under_later_handler(true), testing::ExitedWithCode(HANDLED_BY_HOST), "^later;report;host;$");
}

} // namespace
} // namespace zent
