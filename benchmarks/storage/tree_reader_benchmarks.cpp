#include "storage/tree_reader.h"

#include <benchmark/benchmark.h>

namespace zent {
namespace {

constexpr size_t TREE_BYTES = 10'000'000;

/// About 10 MB in equal nodes: a few large ones are like a patch with samples, many small ones are the hard case.
juce::MemoryBlock make_tree_bytes(size_t num_nodes) {
    constexpr size_t BYTES_BESIDE_BLOCK = 50;
    const juce::MemoryBlock block(TREE_BYTES / num_nodes - BYTES_BESIDE_BLOCK, true);
    juce::ValueTree tree("ROOT");
    for (size_t i = 0; i < num_nodes; ++i)
        tree.appendChild({"NODE", {{"id", "lane"}, {"value", 0.5}, {"samples", block}}}, nullptr);

    juce::MemoryOutputStream out;
    tree.writeToStream(out);
    return out.getMemoryBlock();
}

// Aim: the checked read takes at most twice as long as JUCE's.
void read_10_mb(benchmark::State& state, juce::ValueTree (*read)(const void*, size_t)) {
    const auto bytes = make_tree_bytes(static_cast<size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(read(bytes.getData(), bytes.getSize()));
}
BENCHMARK_CAPTURE(read_10_mb, checked, read_tree)->Arg(12)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read_10_mb, juce, juce::ValueTree::readFromData)
    ->Arg(12)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zent
