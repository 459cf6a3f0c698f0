#pragma once

#include "core/log.h"
#include "storage/tree_reader.h"
#include "support/lanes/lane_sources.h"
#include "support/paths.h"
#include "vocabulary/product.h"

#include <algorithm>

namespace zent {

/// The identifiers of the six sources in a whole state.
inline juce::StringArray lane_source_ids(const juce::ValueTree& state) {
    juce::StringArray ids;
    for (int lane = 0; lane < NUM_LANES; ++lane)
        ids.add(stored_lane_src(state, lane).desc.uuid);
    return ids;
}

inline juce::StringArray start_patch_source_ids() {
    return lane_source_ids(read_tree_file(source_file("resources/factory/THE TARVO.tarvo")));
}

/// Whether a hosted instance has made these sources playable. Its log is all that tells. The instances of a process
/// share the log: to wait for one of them, count only what was written after it was given the sources (`since`, a
/// length of the log text).
inline bool are_lanes_ready(const juce::StringArray& source_ids, int since = 0) {
    const auto log = LogFile::location().loadFileAsString().substring(since);
    return std::ranges::all_of(source_ids, [&](const auto& id) { return log.contains("uuid=" + id + " gen="); });
}

} // namespace zent
