/*
 * Checks that using the heap while an `AudioThreadGuard` exists fails the test, and that reusing
 * memory already held does not.
 */
#include "support/audio_thread_guard.h"

#include <gtest/gtest-spi.h>
#include <juce_core/juce_core.h>

namespace zent {
namespace {

TEST(AudioThreadGuard, CatchesAnArrayThatGrowsOrIsFreedButNotOneThatHasRoom) {
    if (!AudioThreadGuard::is_available())
        GTEST_SKIP() << "the heap cannot be watched in this build";

    juce::Array<int> array;
    const auto guarded = [](auto&& code) {
        const AudioThreadGuard guard;
        code();
    };
    EXPECT_NONFATAL_FAILURE(guarded([&] { array.resize(10); }), "allocated or freed");
    EXPECT_NONFATAL_FAILURE(guarded([&] { array.resize(1000); }), "allocated or freed");
    // Relies on the 1000 elements above: `clearQuick` keeps their memory, so `add` has room.
    // `clear` frees it.
    guarded([&] {
        array.clearQuick();
        array.add(1);
    });
    EXPECT_NONFATAL_FAILURE(guarded([&] { array.clear(); }), "allocated or freed");
}

} // namespace
} // namespace zent
