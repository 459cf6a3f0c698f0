#pragma once

#include <atomic>
#include <juce_audio_basics/juce_audio_basics.h>

namespace zent {

/// The host's transport as of the last audio block. Any thread may read the atomics; each is consistent in itself, the
/// set is not.
struct Playhead {
    static constexpr double DEFAULT_BPM = 120.0;

    /// Takes a snapshot of the processor's `getPlayHead()`, which may be null. When the host gives no position, the
    /// values stay and `valid` is cleared. Audio thread, at the start of each block.
    void update(const juce::AudioPlayHead* host);

    /// The last report as the host gave it. Audio thread only.
    juce::AudioPlayHead::PositionInfo info;

    std::atomic<bool> valid{false};
    std::atomic<bool> is_playing{false};
    std::atomic<double> bpm{DEFAULT_BPM}; ///< Always finite and above 0.
    std::atomic<double> ppq_position{0.0};
    std::atomic<double> time_in_samples{0.0};
};

} // namespace zent
