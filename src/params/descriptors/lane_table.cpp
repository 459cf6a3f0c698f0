/*
 * Describes the settings that every lane has. `lane_settings` lists each once, as a template, and
 * `add_lane_table` turns it into one parameter per lane, one linked parameter and a switch for the
 * link. A new row in the list thus adds NUM_LANES + 2 parameters.
 */
#include "params/descriptors/tables.h"
#include "params/lane_params.h"
#include "vocabulary/product.h"

namespace zent::descriptors {

// The ids are stems from which the real ids are built, and the third text stays empty because
// `add_lane_table` fills it in. Defaults are positions: `speed` at 0.5 is 1, the middle of its
// range, while 0.75 would be about 14.8. `loop_1` at 0 and `loop_2` at 1 start at opposite ends.
std::vector<ParamDesc> lane_settings() {
    constexpr Range SEMITONES{-24, 0, 24};
    constexpr Range CENTS{-100, 0, 100};

    // clang-format off
    return {
        number("grain_size",    "SIZE",     "", {0.005f, 0.2f, 5},  0.5f, HOST_AUTO),
        number("grain_skew",    "SKEW",     "", {-0.95f, 0, 0.95f}, 0.5f, HOST_AUTO_BIPOLAR),
        number("grain_density", "DENSITY",  "", {0.01f, 2, 42},     0.5f, HOST_AUTO),
        number("grain_pan",     "PAN",      "", PLUS_MINUS_ONE,     0.5f, HOST_AUTO_BIPOLAR),
        number("pan_jitter",    "PAN JIT",  "", UNIT,               0.0f, HOST_AUTO),
        number("grain_gain",    "GAIN",     "", {0, 1, 8},          0.5f, HOST_AUTO),
        number("start_pos",     "START",    "", UNIT,               0.0f, HOST_AUTO),
        number("loop_1",        "L1",       "", UNIT,               0.0f, HOST_AUTO),
        number("loop_2",        "L2",       "", UNIT,               1.0f, HOST_AUTO),
        number("pos_offset",    "OFFSET",   "", PLUS_MINUS_ONE,     0.5f, HOST_AUTO_BIPOLAR),
        number("speed",         "SPEED",    "", {0, 1, 100},        0.5f, HOST_AUTO_BIPOLAR),
        number("pos_jitter",    "POS JIT",  "", {0, 0.05f, 1},      0.0f, HOST_AUTO),
        number("emit_jitter",   "TIME JIT", "", {0, 0.2f, 1},       0.0f, HOST_AUTO),
        number("pitch",         "PITCH",    "", SEMITONES,          0.5f, HOST_AUTO_BIPOLAR, 2),
        number("transpose",     "TRANSP",   "", SEMITONES,          0.5f, HOST_AUTO_BIPOLAR, 0),
        number("detune",        "DETUNE",   "", CENTS,              0.5f, HOST_AUTO_BIPOLAR, 0),

        choice("grain_sync",    "SYNC",         "", {"FREE", "SYNC"},                   0, HOST),
        choice("speed_mode",    "SPEED MODE",   "", {"REL", "ABS"},                     0, HOST),
        choice("length_adjust", "GRAIN ADJUST", "", {"SAME DUR", "SAME LEN"},           0, HOST),
        choice("mono_mode",     "MONO MODE",    "", {"STEREO", "MONO L", "MONO R"},     0, HOST),
        choice("grain_dir",     "Direction",    "", {"FORWARD", "BACKWARD"},            0, HOST),
        choice("cycle_mode",    "Cycle Mode",   "", {"CYCLE", "PING PONG", "ONE SHOT"}, 0, HOST),
        choice("cont",          "Continue",     "", {"RETRIGGER", "KEEP POS"},          0, HOST),
    };
    // clang-format on
}

void add_lane_table(std::vector<ParamDesc>& descs) {
    // The settings are a list of their own, so `setting` stays valid while `descs` grows.
    for (const auto& setting : lane_settings()) {
        const auto add_value = [&](const juce::String& id, const juce::String& label_suffix) {
            // Copies the whole template, so range, default and flags are the same for each lane
            // and the linked parameter. The reference holds only until `descs` grows again, so it
            // must not outlive this call.
            auto& desc = descs.emplace_back(setting);
            desc.id = id;
            desc.label = desc.name = setting.label + label_suffix;
        };

        // Lane 0 gets the suffix " (L1)".
        for (int lane = 0; lane < NUM_LANES; ++lane)
            add_value(lane_param_id(lane, setting.id), " (L" + juce::String(lane + 1) + ")");
        add_value(linked_param_id(setting.id), " (linked)");

        const auto switch_name = "is_" + setting.label + "linked";
        // The switch is built afresh, not copied from the setting, so it takes on neither its
        // range nor its flags, and it starts on.
        descs.push_back(number(link_switch_id(setting.id), switch_name, switch_name, UNIT, ON, HOST));
    }
}

} // namespace zent::descriptors
