#include "platform/foreground.h"

#include <juce_core/juce_core.h>

namespace zent {

bool is_process_in_foreground() {
    return juce::Process::isForegroundProcess();
}

// A window that is embedded in a host's counts as foreground only once it has the keyboard focus.
bool may_show_tool_tips() {
    return true;
}

} // namespace zent
