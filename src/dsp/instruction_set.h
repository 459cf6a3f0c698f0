#pragma once

namespace zent {

/// The vector instructions that a hot loop is built for. SSE2 is the baseline; `AVX2` includes FMA.
enum class InstructionSet { SSE2, AVX2 };

/// The widest set that both the processor and the system support. Any thread.
///
/// Code for `AVX2` stands between `#pragma GCC push_options` with `target("avx2,fma")` and `pop_options`, after all
/// other includes, so that no shared inline function is compiled for it. MinGW does not align the stack for 32-byte
/// values; the build makes its assembler emit unaligned moves instead.
inline InstructionSet best_instruction_set() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") ? InstructionSet::AVX2
                                                                           : InstructionSet::SSE2;
}

} // namespace zent
