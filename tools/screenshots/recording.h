#pragma once

#include <juce_core/juce_core.h>

namespace zent {

/// Writes a WAV file with six unlike sounds that come and go, so that its lanes differ in colour and envelope.
void write_demo_recording(const juce::File& file);

} // namespace zent
