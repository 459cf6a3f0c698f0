#include "synth/grains/grain_list.h"

#include <array>
#include <juce_core/juce_core.h>

namespace zent {
namespace {

struct GrainList_Test : juce::UnitTest {
    GrainList_Test() : UnitTest("GrainList_Test") {}

    void runTest() override {
        beginTest("min_d0 works");

        // A window that stands still, half a block of the smallest steps before its end.
        constexpr int BLOCK = 64;
        // The distance between 2 and the float just below it: a window that moves by less would never end.
        constexpr float SMALLEST_INCREMENT = 0x1p-23f;
        Grain grain;
        grain.owner = std::make_shared<MultiMonoSample>(std::vector(1000, 1.0f), 48000.0, 440.0, 1);
        grain.level = grain.owner->level(0).get();
        grain.phase = Grain::WINDOW_END - BLOCK / 2.0 * SMALLEST_INCREMENT;

        GrainList list(1);
        expect(list.add_grain(grain, 0));
        expectEquals(list.count(), 1, "the grain is stored");
        for (const auto& added : list.grains()) {
            expectEquals(added.attack_increment, SMALLEST_INCREMENT);
            expectEquals(added.decay_increment, SMALLEST_INCREMENT);
        }

        std::array<float, BLOCK> left{}, right{};
        list.render(left.data(), right.data(), BLOCK);
        expectEquals(list.count(), 0, "the grain has ended");
    }
};

GrainList_Test grain_list_test;

} // namespace
} // namespace zent
