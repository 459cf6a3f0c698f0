#pragma once

// The functions between these two are compiled for `InstructionSet::AVX2`. Put all shared headers before them, or the
// linker may pick the AVX2 copy of an inline function for everyone. MinGW does not align the stack for 32-byte values;
// the build makes its assembler emit unaligned moves instead.
#ifdef __clang__
#define ZENT_BEGIN_AVX2 _Pragma("clang attribute push(__attribute__((target(\"avx2,fma\"))), apply_to = function)")
#define ZENT_END_AVX2 _Pragma("clang attribute pop")
#else
#define ZENT_BEGIN_AVX2 _Pragma("GCC push_options") _Pragma("GCC target(\"avx2,fma\")")
#define ZENT_END_AVX2 _Pragma("GCC pop_options")
#endif

namespace zent {

/// The vector instructions that a hot loop is built for. SSE2 is the baseline; `AVX2` includes FMA.
enum class InstructionSet { SSE2, AVX2 };

/// The widest set that both the processor and the system support. Any thread.
inline InstructionSet best_instruction_set() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") ? InstructionSet::AVX2
                                                                           : InstructionSet::SSE2;
}

} // namespace zent
