#pragma once

#include "vocabulary/product.h"

#include <array>
#include <atomic>
#include <span>
#include <vector>

namespace zent {

struct GrainPos {
    /// 0 to 1 along the sample level that the grain reads.
    float position = 0.0f;
    int voice = 0;
    /// Half the grain's window.
    float amplitude = 0.0f;
};

/// Carries the playing grains from the audio thread to the display. `requested` says whose turn it is: while it is
/// raised only the synth touches the records, and while it is lowered only the display. Each side changes the flag
/// when it has finished.
class GrainPositions {
public:
    explicit GrainPositions(int lane_capacity);

    void clear();
    /// A full lane drops the record, so this never allocates.
    void add(int lane, const GrainPos& grain);
    /// Copies the records, but not the flag.
    void copy_from(const GrainPositions& source) { lanes = source.lanes; }

    std::span<const GrainPos> get_lane(int lane) const { return lanes[static_cast<size_t>(lane)]; }
    int total_count() const;
    /// How many different voices have records. Allocates.
    int count_voices() const;

    const int lane_capacity;
    const int capacity = NUM_LANES * lane_capacity;
    std::atomic<bool> requested{false};

private:
    std::array<std::vector<GrainPos>, NUM_LANES> lanes;
};

} // namespace zent
