#pragma once

#include <juce_core/juce_core.h>

namespace zent {

/// Gives each download in the downloads folder that changed in the last minute a time of modification a minute ago, as
/// one that was finished then has, and waits until nothing in a downloaded folder changed for the settling time, which
/// no time can be set for: an instance takes only such downloads. What is older keeps its times, so that a remembered
/// refusal holds. No link is followed or changed.
void settle_downloads();

/// Sets the time of modification of the file or folder itself, also of a link. False when it cannot be set.
bool set_modification_time(const juce::File& entry, juce::Time time);

} // namespace zent
