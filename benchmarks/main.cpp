#include "toolkit/sandbox.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    const zent::Sandbox sandbox;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
