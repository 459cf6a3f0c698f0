#pragma once

namespace zent {

/// Whether the window in front belongs to this process. Message thread.
bool is_process_in_foreground();

/// Whether a pointer that rests on one of our windows may bring up a tool tip. Message thread.
bool may_show_tool_tips();

} // namespace zent
