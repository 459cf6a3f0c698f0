#include "effects/fx_strip_state.h"
#include "support/audio_thread_guard.h"
#include "support/fresh_home.h"
#include "support/messages.h"
#include "support/processor/processor_rig.h"

#include <gtest/gtest.h>
#include <malloc.h>

namespace zent {
namespace {

double heap_in_use_mb() {
    const auto heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / 1e6;
}

struct HostLoads : testing::Test, FreshHome, ProcessorRig {};

// Each load replaces the reverb, whose delay lines take about 20 MB at 48 kHz. No message is delivered meanwhile, so
// the release pool's timer cannot clear away the replaced ones.
TEST_F(HostLoads, AQuickRunKeepsOnlyTheEffectsInUse) {
    if (!AudioThreadGuard::is_available())
        GTEST_SKIP() << "the sanitizers' allocators do not tell the heap's size";

    model.fx_strip->add_fx("CLOUDS");
    ASSERT_TRUE(pump_until([&] { return model.count_lane_jobs() == 0; }));
    const auto bytes = save();
    load(bytes);
    render(256);

    const double before_mb = heap_in_use_mb();
    for (int i = 0; i < 20; ++i)
        load(bytes);
    EXPECT_LT(heap_in_use_mb() - before_mb, 100.0);
}

} // namespace
} // namespace zent
