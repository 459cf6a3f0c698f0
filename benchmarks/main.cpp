/*
 * Sets up a Sandbox first, then either serves as a fresh process and exits, or runs the benchmarks
 * asked for.
 */
#include "support/fresh_process.h"
#include "toolkit/sandbox.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    const zent::Sandbox sandbox;
    if (zent::run_fresh_process_if_asked(argc, argv))
        return 0;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
