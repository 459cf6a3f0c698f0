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
/// length of the log text), or ask its `InstanceLog`.
inline bool are_lanes_ready(const juce::StringArray& source_ids, int since = 0) {
    const auto log = LogFile::location().loadFileAsString().substring(since);
    return std::ranges::all_of(source_ids, [&](const auto& id) { return log.contains("uuid=" + id + " gen="); });
}

/// What one hosted instance writes to the log that the instances of a process share: its lines bear the number that it
/// was given when it opened. Make this right after the instance, before another opens. (JUCE's hosting opens and closes
/// an instance of its own first, to learn the plug-in's buses.)
class InstanceLog {
public:
    InstanceLog() {
        const auto log = text();
        const int opened_at = log.lastIndexOf(OPENED);
        if (opened_at >= 0)
            number = log.substring(opened_at + OPENED.length()).getIntValue();
        opened = std::max(opened_at, 0);
    }

    /// The length of the log text now.
    static int length() { return text().length(); }

    /// Whether the instance has made these sources playable in its lanes, in that order, since the log had that length,
    /// or since it opened. The lanes of a state that it was given before come in the same lines, also with the same
    /// sources: to wait for a state, first wait for the state before it.
    bool are_lanes_ready(const juce::StringArray& source_ids, int since = 0) const {
        const auto log = text().substring(std::max(since, opened));
        const auto prefix = "(" + juce::String(number) + ") exchanged grain sources for lane ";
        for (int lane = 0; lane < source_ids.size(); ++lane)
            if (!log.contains(prefix + juce::String(lane) + "   uuid=" + source_ids[lane] + " gen="))
                return false;
        return number > 0;
    }

private:
    static juce::String text() { return LogFile::location().loadFileAsString(); }

    inline static const juce::String OPENED = "Load instance (";
    int number = 0;
    int opened = 0;
};

} // namespace zent
