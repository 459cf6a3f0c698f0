#include "platform/crash_handler.h"

#include <atomic>
#include <mutex>
#include <windows.h>

namespace zent {
namespace {

std::mutex installation_mutex;
int num_users = 0;
bool is_installed = false;
LPTOP_LEVEL_EXCEPTION_FILTER earlier_filter = nullptr;
std::atomic<ScopedCrashHandler::Callback> callback{nullptr};
std::atomic<bool> is_reporting{false};

LONG WINAPI handle_exception(EXCEPTION_POINTERS* exception) {
    if (const auto on_crash = callback.load(); on_crash != nullptr && !is_reporting.exchange(true)) {
        on_crash();
        is_reporting = false;
    }
    return earlier_filter != nullptr ? earlier_filter(exception) : EXCEPTION_EXECUTE_HANDLER;
}

} // namespace

ScopedCrashHandler::ScopedCrashHandler(Callback on_crash) {
    const std::scoped_lock lock(installation_mutex);
    callback = on_crash;
    ++num_users;

    // If the filter is still there beneath a later one, a second copy on top would make the chain a loop.
    if (!is_installed)
        earlier_filter = SetUnhandledExceptionFilter(handle_exception);
    is_installed = true;
}

ScopedCrashHandler::~ScopedCrashHandler() {
    const std::scoped_lock lock(installation_mutex);
    if (--num_users > 0)
        return;

    // The filter leaves with the last instance, not with the library. The host may unload the library after that, and
    // a filter left in place would send the host's next crash into code that is gone. So a crash while no instance is
    // open writes no report.
    callback = nullptr;

    // Only replacing the filter tells which one is in place. Somebody else's goes back.
    const auto replaced = SetUnhandledExceptionFilter(earlier_filter);
    if (replaced == handle_exception)
        is_installed = false;
    else
        SetUnhandledExceptionFilter(replaced);
}

} // namespace zent
