#include "platform/freed_memory.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace zent {
namespace {

constexpr size_t BLOCK_BYTES = 64 * 1024;
constexpr size_t NUM_BLOCKS = 1024;
constexpr double BYTES_PER_MB = 1e6;

double resident_mb() {
    std::ifstream status("/proc/self/status");
    std::string word;
    double kib = 0;
    while (status >> word)
        if (word == "VmRSS:")
            status >> kib;
    return kib * 1024 / BYTES_PER_MB;
}

// Blocks this small come from the thread's own arena, and every other one freed leaves holes between those kept, which
// the allocator keeps for later: 32 MB that nothing uses.
TEST(FreedMemory, GivesBackWhatAnotherThreadFreedAmongBlocksStillInUse) {
#if TARVO_SANITIZED
    GTEST_SKIP() << "the sanitizers bring allocators of their own";
#endif
    std::vector<std::unique_ptr<char[]>> kept;
    std::thread([&] {
        std::vector<std::unique_ptr<char[]>> blocks;
        for (size_t i = 0; i < NUM_BLOCKS; ++i) {
            blocks.emplace_back(new char[BLOCK_BYTES]);
            std::fill_n(blocks.back().get(), BLOCK_BYTES, static_cast<char>(i));
        }
        for (size_t i = 0; i < NUM_BLOCKS; i += 2)
            kept.push_back(std::move(blocks[i]));
    }).join();

    const double freed = resident_mb();
    return_freed_memory();
    EXPECT_GT(freed - resident_mb(), 0.75 * NUM_BLOCKS / 2 * BLOCK_BYTES / BYTES_PER_MB);
    // What is still in use is untouched.
    for (size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(kept[i][BLOCK_BYTES - 1], static_cast<char>(2 * i));
}

} // namespace
} // namespace zent
