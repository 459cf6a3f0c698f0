#pragma once

#include <juce_core/juce_core.h>

// The vector instructions that this build needs and that the processor has, as the log words them. Any thread.

namespace zent {

/// The highest level that the processor has, such as "AVX2".
juce::String cpu_simd_level_name();

/// Whether the processor can run this build.
bool cpu_is_compatible();

juce::String plugin_simd_variant_text();
juce::String cpu_simd_level_text();
juce::String cpu_compatibility_text();

} // namespace zent
