#pragma once

#include <functional>

namespace zent {

/// Delivers every message that has been posted so far. Message thread.
void pump_messages();

/// Runs the message loop for a time. Only for showing that something does not happen; else use `pump_until`.
void pump_for(int time_ms);

/// Runs the message loop until the condition holds; false if the time ran out first.
[[nodiscard]] bool pump_until(const std::function<bool()>& condition, int timeout_ms = 120'000);

} // namespace zent
