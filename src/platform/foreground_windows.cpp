/*
 * Lets tool tips appear only while this process has the window in front.
 */
#include "platform/foreground.h"

#include <juce_core/juce_core.h>

namespace zent {

bool is_process_in_foreground() {
    return juce::Process::isForegroundProcess();
}

bool may_show_tool_tips() {
    return is_process_in_foreground();
}

} // namespace zent
