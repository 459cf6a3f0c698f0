/*
 * Passes on the backtrace that JUCE itself provides on Linux.
 */
#include "platform/backtrace.h"

namespace zent {

juce::String stack_backtrace() {
    return juce::SystemStats::getStackBacktrace();
}

} // namespace zent
