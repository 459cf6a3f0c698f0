#pragma once

namespace zent {

class TarvoModel;

/// The seconds in which an instance falls silent once every key and pedal is up, at most.
struct TailBound {
    double release_s = 0.0; ///< Until the last voice ends.
    double total_s = 0.0;   ///< Until the last effect falls silent too.
};

/// The main envelope's release, then each effect's tail in turn, with every setting as far as its modulations take
/// it. Infinite where a loop can sustain itself, as a delay's echoes do at full feedback.
TailBound tail_bound(const TarvoModel& model);

} // namespace zent
