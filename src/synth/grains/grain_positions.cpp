/*
 * Keeps the records in one list per lane whose memory is reserved at construction, so that
 * clearing and refilling them needs no allocation.
 */
#include "synth/grains/grain_positions.h"

#include <set>

namespace zent {

GrainPositions::GrainPositions(int records_per_lane) : lane_capacity(records_per_lane) {
    for (auto& lane : lanes)
        lane.reserve(static_cast<size_t>(lane_capacity));
}

void GrainPositions::clear() {
    for (auto& lane : lanes)
        lane.clear();
}

void GrainPositions::add(int lane, const GrainPos& grain) {
    auto& records = lanes[static_cast<size_t>(lane)];
    // Not the vector's own capacity, which may be larger.
    if (std::ssize(records) < lane_capacity)
        records.push_back(grain);
}

int GrainPositions::total_count() const {
    size_t total = 0;
    for (const auto& lane : lanes)
        total += lane.size();
    return static_cast<int>(total);
}

int GrainPositions::count_voices() const {
    // A set, so that a voice with grains in several lanes counts once: voices 3, 3 and 5 give 2.
    std::set<int> voices;
    for (const auto& lane : lanes)
        for (const auto& grain : lane)
            voices.insert(grain.voice);
    return static_cast<int>(voices.size());
}

} // namespace zent
