#include "modulation/sources/tempo_follower.h"

#include <cmath>

namespace zent {

void TempoFollower::start() {
    update_synced_rate();
    startTimer(INTERVAL_MS);
}

void TempoFollower::update_synced_rate() {
    if (!is_switched_on(*sync_on))
        return;

    auto& value = *rate->value;
    const float bpm = std::round(static_cast<float>(synth.get_bpm()) * 10.0f) / 10.0f;
    const float synced_rate01 = value.to01(value.range().snapToLegalValue(bpm));

    // Real values are compared, since a position need not survive the way there and back.
    if (value.get_value() != value.from01(synced_rate01))
        value.set_value01(synced_rate01);
}

} // namespace zent
