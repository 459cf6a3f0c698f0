/*
 * Counts heap calls per thread while num_guards is above zero, and reports a test failure when a
 * guard ends with more calls than it allowed.
 */
#include "support/audio_thread_guard.h"

#include <gtest/gtest.h>

namespace zent {
namespace {

thread_local int num_guards = 0;
thread_local int num_heap_calls = 0;

[[gnu::noinline]] void audio_thread_used_heap() {
    ++num_heap_calls;
}

} // namespace

// The limit is a mark on the running count: after 10 calls, with 2 allowed, it is 12.
AudioThreadGuard::AudioThreadGuard(int allowed_calls) : call_limit(num_heap_calls + allowed_calls) {
    ++num_guards;
}

AudioThreadGuard::~AudioThreadGuard() {
    --num_guards;
    if (const int calls = num_heap_calls - call_limit; calls > 0 && is_available())
        ADD_FAILURE() << "audio-thread code allocated or freed " << calls << " time(s)";
}

int AudioThreadGuard::count_heap_calls(const std::function<void()>& work) {
    const int calls_before = num_heap_calls;
    ++num_guards;
    work();
    --num_guards;
    return num_heap_calls - calls_before;
}

void AudioThreadGuard::note_heap_call() {
    if (num_guards > 0)
        audio_thread_used_heap();
}

} // namespace zent
