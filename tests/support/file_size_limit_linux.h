#pragma once

#include <csignal>
#include <sys/resource.h>

namespace zent {

/// Cuts every write short, as a full disk does.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t num_bytes) {
        getrlimit(RLIMIT_FSIZE, &old_limit);
        const rlimit limit{num_bytes, old_limit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }

    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_limit);
        std::signal(SIGXFSZ, old_handler);
    }

private:
    rlimit old_limit{};
    void (*old_handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
};

} // namespace zent
