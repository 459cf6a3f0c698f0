/*
 * Unless the sanitizers are on, replaces the C library's allocation functions for the whole
 * program, so that heap calls are noted for the guard and then handed on to the C library.
 */
#include "support/audio_thread_guard.h"

#include <cerrno>
#include <cstddef>

using zent::AudioThreadGuard;

#if TARVO_SANITIZED

bool AudioThreadGuard::is_available() {
    return false;
}

#else

bool AudioThreadGuard::is_available() {
    return true;
}

// A program's own definitions win over the C library's, for `new` and for every library it loads too.
#pragma GCC visibility push(default)
extern "C" {

// The replacements forward to these glibc names, since calling malloc from malloc would recurse
// without end.
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);

void* malloc(size_t size) noexcept {
    AudioThreadGuard::note_heap_call();
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) noexcept {
    AudioThreadGuard::note_heap_call();
    return __libc_calloc(count, size);
}

void* realloc(void* block, size_t size) noexcept {
    AudioThreadGuard::note_heap_call();
    return __libc_realloc(block, size);
}

void* aligned_alloc(size_t alignment, size_t size) noexcept {
    AudioThreadGuard::note_heap_call();
    return __libc_memalign(alignment, size);
}

// Counted once, through the aligned_alloc above, so it notes nothing itself.
int posix_memalign(void** block, size_t alignment, size_t size) noexcept {
    *block = aligned_alloc(alignment, size);
    return *block != nullptr ? 0 : ENOMEM;
}

void free(void* block) noexcept {
    // Freeing null leaves the heap alone, so it is not counted.
    if (block != nullptr)
        AudioThreadGuard::note_heap_call();
    __libc_free(block);
}
}
#pragma GCC visibility pop

#endif
