#pragma once

#include <atomic>
#include <cmath>
#include <vector>

#include "modulation/mod_synth.h"

namespace zent {

/// One float per voice, written by the audio thread and read by any. An index outside the table reads 0 and stores
/// nothing.
class VoiceValues {
public:
    explicit VoiceValues(int count) : values(static_cast<size_t>(count)) {}

    float get(int index) const {
        return contains(index) ? values[static_cast<size_t>(index)].load(std::memory_order_relaxed) : 0.0f;
    }

    void set(int index, float value) {
        if (contains(index))
            values[static_cast<size_t>(index)].store(value, std::memory_order_relaxed);
    }

private:
    bool contains(int index) const { return static_cast<size_t>(index) < values.size(); }

    std::vector<std::atomic<float>> values;
};

/// Calls `visit(voice_index)` for every voice that is playing or sounding out, in index order.
template <typename Visit>
void for_each_sounding_voice(const ModSynth& synth, Visit&& visit) {
    for (int i = 0, count = synth.get_voice_count(); i < count; ++i)
        if (synth.is_voice_sounding(i))
            visit(i);
}

} // namespace zent
