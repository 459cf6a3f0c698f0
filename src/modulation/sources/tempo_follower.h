#pragma once

#include <juce_events/juce_events.h>

#include "modulation/sources/source_params.h"

namespace zent {

/// While a source's "sync_on" is set, keeps its "rate" at the host's tempo, to a tenth. The writes are no undo steps,
/// and they override any other setting of the rate. Message thread.
class TempoFollower : private juce::Timer {
public:
    static constexpr int INTERVAL_MS = 20;

    TempoFollower(const ModSynth& synth, ParamPtr rate, ParamPtr sync_on)
        : synth(synth), rate(std::move(rate)), sync_on(std::move(sync_on)) {}
    ~TempoFollower() override { stop(); }

    /// Takes the tempo at once, and follows it from then on.
    void start();
    void stop() { stopTimer(); }

private:
    void timerCallback() override { update_synced_rate(); }
    void update_synced_rate();

    const ModSynth& synth;
    ParamPtr rate, sync_on;
};

} // namespace zent
