#include "toolkit/sandbox.h"

#include "platform/data_roots.h"

#include <windows.h>

namespace zent {

void set_home_folder(const juce::File& folder) {
    redirect_user_roots(folder);
}

// The desktop is always there.
void stay_off_unnamed_displays() {}

// Only X has errors that end a program.
void tolerate_window_system_errors() {}

namespace {

juce::Array<juce::File> files_to_delete;

// Called on a thread of its own. Declining passes the event on to the default handler, which ends the process.
BOOL WINAPI on_console_event(DWORD event) {
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT) {
        end_error_line_at_interruption();
        for (const auto& file : files_to_delete)
            file.deleteRecursively();
    }
    return FALSE;
}

} // namespace

void delete_on_interruption(const juce::Array<juce::File>& files) {
    files_to_delete = files;
    SetConsoleCtrlHandler(on_console_event, TRUE);
}

void stop_deleting_on_interruption() {
    SetConsoleCtrlHandler(on_console_event, FALSE);
}

} // namespace zent
