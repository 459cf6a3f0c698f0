#pragma once

#include "params/param_desc.h"

#include <vector>

/// The tables behind ParamDescRegistry. Patches and host projects store these ids and real values, so neither an id
/// nor the meaning of a value may change; host automation depends on the ranges as well.
namespace zent::descriptors {

enum Flags {
    NONE = 0,
    HOST = 1,
    AUTOMATABLE = 2,
    BIPOLAR = 4,
    HOST_AUTO = HOST | AUTOMATABLE,
    HOST_AUTO_BIPOLAR = HOST_AUTO | BIPOLAR
};

struct Range {
    float min;
    float centre;
    float max;
};

inline constexpr Range UNIT{0.0f, 0.5f, 1.0f};
inline constexpr Range PLUS_MINUS_ONE{-1.0f, 0.0f, 1.0f};

/// Defaults of switches, whose range is UNIT.
inline constexpr float OFF = 0.0f;
inline constexpr float ON = 1.0f;

/// Mind that the default is a position along the range, not a real value.
ParamDesc number(juce::String id, juce::String label, juce::String name, Range range, float default01,
                 Flags flags = NONE, int decimals = -1);

ParamDesc choice(juce::String id, juce::String label, juce::String name, juce::StringArray options, int default_index,
                 Flags flags = NONE);

void add_global_table(std::vector<ParamDesc>& descs);
void add_lane_table(std::vector<ParamDesc>& descs);
void add_effect_table(std::vector<ParamDesc>& descs);
void add_source_table(std::vector<ParamDesc>& descs);

/// One descriptor for each per-lane setting, with the setting's name as its id.
std::vector<ParamDesc> lane_settings();

} // namespace zent::descriptors
