#pragma once

#include <functional>

namespace zent {

/// Marks the calling thread's code as audio-thread code for as long as it lives, and fails the test if that code
/// allocates or frees, also inside a loaded plug-in. To find the culprit, break on `audio_thread_used_heap`.
class AudioThreadGuard {
public:
    /// `allowed_calls` is for what JUCE is known to do, as `count_heap_calls` has measured it.
    explicit AudioThreadGuard(int allowed_calls = 0);
    ~AudioThreadGuard();
    AudioThreadGuard(const AudioThreadGuard&) = delete;
    AudioThreadGuard& operator=(const AudioThreadGuard&) = delete;

    /// False where the heap cannot be watched: the sanitizers bring allocators of their own.
    static bool is_available();

    /// How often `work` allocates or frees on this thread. Not for use under a guard.
    static int count_heap_calls(const std::function<void()>& work);

    /// Called in place of the C library by the layer that watches the heap.
    static void note_heap_call();

private:
    int call_limit;
};

} // namespace zent
