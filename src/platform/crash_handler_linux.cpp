#include "platform/crash_handler.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <signal.h>

// JUCE's own handler replaces the host's, kills the process and stays installed after the library has gone.

namespace zent {
namespace {

struct CrashSignal {
    int number;
    struct sigaction earlier {};
    bool is_installed = false;
};

std::array crash_signals{CrashSignal{SIGSEGV}, CrashSignal{SIGBUS},  CrashSignal{SIGFPE},
                         CrashSignal{SIGILL},  CrashSignal{SIGABRT}, CrashSignal{SIGSYS}};

std::mutex installation_mutex;
int num_users = 0;
std::atomic<ScopedCrashHandler::Callback> callback{nullptr};
std::atomic<bool> is_reporting{false};

void restore_default_action(int number) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigaction(number, &action, nullptr);
}

/// Does what the system would have done with the earlier action in place.
void chain(const CrashSignal& signal, siginfo_t* info, void* context) {
    const auto& earlier = signal.earlier;

    // A real fault cannot be ignored: the instruction would only run again.
    const bool is_fault = info != nullptr && info->si_code > 0;
    if (earlier.sa_handler == SIG_IGN && !is_fault)
        return;

    if (earlier.sa_handler == SIG_DFL || earlier.sa_handler == SIG_IGN) {
        restore_default_action(signal.number);
        raise(signal.number);
        return;
    }

    if ((earlier.sa_flags & SA_RESETHAND) != 0)
        restore_default_action(signal.number);

    auto blocked = earlier.sa_mask;
    if ((earlier.sa_flags & SA_NODEFER) == 0)
        sigaddset(&blocked, signal.number);
    pthread_sigmask(SIG_BLOCK, &blocked, nullptr);

    if ((earlier.sa_flags & SA_SIGINFO) != 0)
        earlier.sa_sigaction(signal.number, info, context);
    else
        earlier.sa_handler(signal.number);
}

void handle_signal(int number, siginfo_t* info, void* context) {
    const int saved_errno = errno;
    if (const auto on_crash = callback.load(); on_crash != nullptr && !is_reporting.exchange(true)) {
        on_crash();
        is_reporting = false;
    }
    errno = saved_errno;

    for (const auto& signal : crash_signals)
        if (signal.number == number)
            chain(signal, info, context);
}

void install(CrashSignal& signal) {
    // Still there beneath a later handler. A second copy on top would make the chain a loop.
    if (signal.is_installed)
        return;

    // SA_NODEFER lets a fault inside the report reach this handler again, and through it the earlier one.
    struct sigaction action {};
    action.sa_sigaction = handle_signal;
    action.sa_flags = SA_SIGINFO | SA_NODEFER | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    signal.is_installed = sigaction(signal.number, &action, &signal.earlier) == 0;
}

void uninstall(CrashSignal& signal) {
    struct sigaction current {};
    sigaction(signal.number, nullptr, &current);

    const bool is_ours = current.sa_sigaction == handle_signal;
    if (is_ours)
        sigaction(signal.number, &signal.earlier, nullptr);
    if (is_ours || current.sa_handler == SIG_DFL || current.sa_handler == SIG_IGN)
        signal.is_installed = false;
}

} // namespace

ScopedCrashHandler::ScopedCrashHandler(Callback on_crash) {
    const std::scoped_lock lock(installation_mutex);
    callback = on_crash;
    if (++num_users == 1)
        for (auto& signal : crash_signals)
            install(signal);
}

ScopedCrashHandler::~ScopedCrashHandler() {
    const std::scoped_lock lock(installation_mutex);
    if (--num_users > 0)
        return;

    // The handlers leave with the last instance, not with the library. The host may unload the library after that,
    // and a handler left in place would send the host's next crash into code that is gone. So a crash while no
    // instance is open writes no report.
    callback = nullptr;
    for (auto& signal : crash_signals)
        uninstall(signal);
}

} // namespace zent
