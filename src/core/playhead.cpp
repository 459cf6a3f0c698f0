/*
 * Publishes the host's transport once per block and puts a default in place of each field that the
 * host leaves out.
 */
#include "core/playhead.h"

#include <cmath>

namespace zent {

void Playhead::update(const juce::AudioPlayHead* host) {
    const auto position = host != nullptr ? host->getPosition() : juce::nullopt;
    valid = position.hasValue();
    if (!position)
        return;

    info = *position;
    const double host_bpm = info.getBpm().orFallback(DEFAULT_BPM);
    // A NaN, infinite, zero or negative tempo becomes 120.
    bpm = std::isfinite(host_bpm) && host_bpm > 0.0 ? host_bpm : DEFAULT_BPM;
    is_playing = info.getIsPlaying();
    ppq_position = info.getPpqPosition().orFallback(0.0);
    time_in_samples = static_cast<double>(info.getTimeInSamples().orFallback(0));
}

} // namespace zent
