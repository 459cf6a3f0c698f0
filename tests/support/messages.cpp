/*
 * Runs JUCE's message loop from a test: for a time, until a condition holds, or until a marker
 * posted behind the waiting messages arrives.
 */
#include "support/messages.h"

#include <juce_events/juce_events.h>

#include <memory>

namespace zent {

void pump_messages() {
    const auto delivered = std::make_shared<bool>(false);
    juce::MessageManager::callAsync([delivered] { *delivered = true; });
    while (!*delivered)
        pump_for(1);
}

void pump_for(int time_ms) {
    juce::MessageManager::getInstance()->runDispatchLoopUntil(time_ms);
}

bool pump_until(const std::function<bool()>& condition, int timeout_ms) {
    const double deadline_ms = juce::Time::getMillisecondCounterHiRes() + timeout_ms;
    // The condition is tested before the clock, so one that already holds gives true even with a
    // timeout of 0.
    while (!condition()) {
        if (juce::Time::getMillisecondCounterHiRes() > deadline_ms)
            return false;
        pump_for(2);
    }
    return true;
}

} // namespace zent
