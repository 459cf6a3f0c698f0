/*
 * Words for the log what JUCE reports about the processor's vector instructions; the sentences are
 * built on the level name and the compatibility check, which ask the processor separately.
 */
#include "core/simd_info.h"

#include <utility>

namespace zent {

juce::String cpu_simd_level_name() {
    using Stats = juce::SystemStats;
    // Ordered from the highest level down, since the first available one wins: a processor with
    // AVX2 also has AVX and SSE3, yet is named "AVX2".
    const std::pair<bool, const char*> levels[] = {
        {Stats::hasNeon(), "NEON"},   {Stats::hasAVX2(), "AVX2"},
        {Stats::hasAVX(), "AVX"},     {Stats::hasSSE42(), "SSE42"},
        {Stats::hasSSE41(), "SSE41"}, {Stats::hasSSSE3(), "SSSE3"},
        {Stats::hasSSE3(), "SSE3"},   {Stats::hasSSE2() || Stats::hasSSE(), "SSE2"},
    };
    for (const auto& [available, name] : levels)
        if (available)
            return name;
    // Reached when none of the flags is set.
    return "unknown";
}

bool cpu_is_compatible() {
    return juce::SystemStats::hasSSE();
}

juce::String plugin_simd_variant_text() {
    return "Plugin variant expects CPU with SSE using 4 floats per instruction. ";
}

juce::String cpu_simd_level_text() {
    return "CPU supports SIMD with " + cpu_simd_level_name() + " standard.";
}

juce::String cpu_compatibility_text() {
    return cpu_is_compatible() ? "CPU is compatible with the plugin variant."
                               : "ERROR - CPU does not support the SIMD standard of the plugin variant.";
}

} // namespace zent
