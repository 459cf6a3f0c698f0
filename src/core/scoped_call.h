#pragma once

#include <functional>
#include <utility>

namespace zent {

/// Calls a function, if it was given one, on every way out of a scope.
class ScopedCall {
public:
    explicit ScopedCall(std::function<void()> function) : on_exit(std::move(function)) {}
    ScopedCall(const ScopedCall&) = delete;
    ScopedCall& operator=(const ScopedCall&) = delete;

    ~ScopedCall() {
        if (on_exit)
            on_exit();
    }

private:
    std::function<void()> on_exit;
};

} // namespace zent
