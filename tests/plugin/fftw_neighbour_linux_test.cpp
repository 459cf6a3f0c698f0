#include "support/fresh_home.h"
#include "support/paths.h"

#include <gtest/gtest.h>

namespace zent {
namespace {

// On Linux the plug-in shares FFTW's library with every other plug-in of the process that links it, and asks it to lock
// its planner with a lock from another of FFTW's libraries. Once the plug-in is unloaded, the others must still be
// able to plan: that library has to stay, or FFTW calls into code that is gone.
TEST(FftwNeighbour, PlansAfterThePluginIsUnloaded) {
    const FreshHome home;
    juce::ChildProcess neighbour;
    ASSERT_TRUE(neighbour.start(
        juce::StringArray{built_program("fftw_neighbour").getFullPathName(), built_bundle().getFullPathName()}));
    const auto printed = neighbour.readAllProcessOutput();
    EXPECT_EQ(neighbour.getExitCode(), 0u) << printed;
    EXPECT_TRUE(printed.contains("transformed after the plug-in")) << printed;
}

} // namespace
} // namespace zent
