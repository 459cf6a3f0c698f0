#pragma once

#include "lanes/lane_src_state.h"
#include "support/audio_files.h"
#include "vocabulary/lane_ids.h"
#include "vocabulary/state_ids.h"

namespace zent {

inline juce::Array<float> make_random_samples(int length, juce::int64 seed) {
    juce::Random random(seed);
    juce::Array<float> samples;
    for (int i = 0; i < length; ++i)
        samples.add(random.nextFloat() - 0.5f);
    return samples;
}

/// A new source at 48 kHz with the pitch 440 Hz, and fully active throughout.
inline LaneSrc make_lane_src(juce::Array<float> left, juce::Array<float> right = {}) {
    const LaneSrcDesc desc({}, {}, 48000.0, 440.0, !right.isEmpty(), juce::Colour(0xff3366cc),
                           juce::Colour(0xff112233));
    return {desc, {std::move(left), std::move(right), 48000.0}, Activation({1.0f, 1.0f})};
}

inline LaneSrc make_stereo_lane_src(int length = 2000, juce::int64 seed = 1) {
    return make_lane_src(make_random_samples(length, seed), make_random_samples(length, -seed));
}

/// The lanes' node in a whole state.
inline juce::ValueTree lanes_node(const juce::ValueTree& state) {
    return state.getChildWithName(ids::PARTS).getChildWithName(ids::TARVO_LANE_SOURCE_STATE);
}

template <class Record>
void put_lane_record(const juce::ValueTree& state, const juce::Identifier& key, int lane, const Record& record) {
    lanes_node(state).setProperty(lane_property(key, lane), record_to_var(record), nullptr);
}

/// Embeds the source in a whole state, with its own activation as the lane's envelope.
inline void put_lane_src(const juce::ValueTree& state, int lane, const LaneSrc& source) {
    put_lane_record(state, ids::TARVO_LANE_SOURCES, lane, source);
    put_lane_record(state, ids::TARVO_LANE_ENVS, lane, source.org_act);
}

inline LaneSrc stored_lane_src(const juce::ValueTree& state, int lane) {
    return record_from_var<LaneSrc>(lanes_node(state)[lane_property(ids::TARVO_LANE_SOURCES, lane)]);
}

} // namespace zent
