#include "support/memory_limit.h"

#include <sys/resource.h>

#if TARVO_SANITIZED

// The sanitizers reserve terabytes of address space, so they keep the limit themselves.
#pragma GCC visibility push(default)
extern "C" const char* __asan_default_options() {
    return "hard_rss_limit_mb=6144";
}
extern "C" const char* __ubsan_default_options() {
    return "print_stacktrace=1";
}
// Tests that kill an import part-way run it in a forked child, and an install flushes its files on threads of its own.
extern "C" const char* __tsan_default_options() {
    return "hard_rss_limit_mb=8192:halt_on_error=1:die_after_fork=0";
}
#pragma GCC visibility pop

void zent::limit_memory() {}

#else

void zent::limit_memory() {
    constexpr rlim_t LIMIT_BYTES = rlim_t{6} << 30;
    const rlimit limit{LIMIT_BYTES, LIMIT_BYTES};
    setrlimit(RLIMIT_DATA, &limit);
}

#endif
