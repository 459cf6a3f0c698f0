#include "support/audio_thread_guard.h"

// Each module calls the C library's heap directly, so a program cannot stand in for it.
bool zent::AudioThreadGuard::is_available() {
    return false;
}
