#pragma once

namespace zent {

/// Has a function called when the process crashes, before whatever would have happened without it.
///
/// The first of these objects installs the system's handlers and the last takes them out again, so nothing points into
/// the library once it is unloaded. A crash while none of them exists is the host's alone. Any thread.
class ScopedCrashHandler {
public:
    /// Runs on the crashing thread. Of several objects, the latest one's is called.
    using Callback = void (*)();

    explicit ScopedCrashHandler(Callback on_crash);
    ~ScopedCrashHandler();

    ScopedCrashHandler(const ScopedCrashHandler&) = delete;
    ScopedCrashHandler& operator=(const ScopedCrashHandler&) = delete;
};

} // namespace zent
