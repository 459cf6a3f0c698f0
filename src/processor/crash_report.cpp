#include "processor/crash_report.h"

#include "core/log.h"
#include "platform/backtrace.h"
#include "storage/locations.h"
#include "vocabulary/product.h"

namespace zent {
namespace {

void append_to_report(const juce::String& text) {
    const auto folder = crash_reports_dir();
    folder.createDirectory();

    const auto time = juce::Time::getCurrentTime().toString(true, true, true, true).replaceCharacter(':', '-');
    juce::FileOutputStream stream(folder.getChildFile("crashlog_" + time + ".txt"));
    if (stream.openedOk())
        stream.writeText(text, false, false, "\r\n");
}

} // namespace

// None of this is safe in a signal handler, but the process is lost anyway. The file comes first: the log takes locks.
void write_crash_log() {
    const auto backtrace = stack_backtrace();
    append_to_report(PRODUCT_NAME + " crashed: Exception 0x\n" + backtrace);
    LogFile::static_write(backtrace);
}

} // namespace zent
