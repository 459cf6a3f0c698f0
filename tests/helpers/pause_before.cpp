// Loaded into a program before its libraries, it stops the program with SIGSTOP just before its first call of the
// function that PAUSE_BEFORE names: flock, rename or mkdir. A test acts while the program waits there, and then lets it
// go on or kills it.

#include <dlfcn.h>
#include <signal.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {

void pause_before(const char* function) {
    static std::atomic<bool> has_paused = false;
    const char* named = std::getenv("PAUSE_BEFORE");
    if (named != nullptr && std::strcmp(named, function) == 0 && !has_paused.exchange(true))
        raise(SIGSTOP);
}

template <typename Function>
Function* next(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

} // namespace

// Seen from outside, although the project's code is hidden by default.
#define VISIBLE __attribute__((visibility("default")))

extern "C" {

VISIBLE int flock(int descriptor, int operation) {
    pause_before("flock");
    return next<int(int, int)>("flock")(descriptor, operation);
}

VISIBLE int rename(const char* from, const char* to) {
    pause_before("rename");
    return next<int(const char*, const char*)>("rename")(from, to);
}

VISIBLE int mkdir(const char* path, mode_t mode) {
    pause_before("mkdir");
    return next<int(const char*, mode_t)>("mkdir")(path, mode);
}

} // extern "C"
