#pragma once

#include "platform/crash_handler.h"

namespace zent {

/// Writes the calling thread's backtrace to a file in "crashlogs" in the user's data folder, and then to the log.
void write_crash_log();

/// While any of these exists, a crash of the process leaves a report. Each processor holds one.
class CrashReporter {
private:
    ScopedCrashHandler handler{write_crash_log};
};

} // namespace zent
