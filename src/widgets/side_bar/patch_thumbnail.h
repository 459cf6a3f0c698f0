#pragma once

#include "lanes/activation.h"

#include <juce_graphics/juce_graphics.h>

namespace zent {

/// The height at which a lane with this gain is drawn; 0 leaves it out.
float thumbnail_scale(float gain, bool all_lanes_silent);

/// The six lanes' envelopes on a transparent image of 200 by 50.
juce::Image render_patch_thumbnail(const juce::Array<ActivationSummary>& summaries,
                                   const juce::Array<juce::Colour>& colours, const juce::Array<float>& gains);

} // namespace zent
