/*
 * Appends the descriptions of the effects' parameters to a list that other tables fill as well.
 * Each row gives an id, two texts, a range and a default, and some add flags and one more number.
 * Defaults are positions from 0 to 1 along the range, not values in its unit.
 */
#include "params/descriptors/tables.h"

namespace zent::descriptors {

// The middle number of a range is the value at position 0.5, so `delay_time` starts at 500 and
// `phaser_wet` at 0.25. Short texts repeat, as "SIZE" does for three parameters, so the id has to
// tell rows apart. `delay_time` spells out NONE only to reach the argument behind the flags.
void add_effect_table(std::vector<ParamDesc>& descs) {
    // Half of the travel covers 20 to 500 Hz; position 0.25 is about 31.5 Hz. `delay_lp` at 1
    // starts at 20000 Hz, `delay_hp` at 0 starts at 20 Hz.
    constexpr Range AUDIBLE_HZ{20, 500, 20000};

    // clang-format off
    descs.insert(descs.end(), {
        number("rev_size",         "SIZE",      "Reverb Size",    UNIT,                0.5f),
        number("rev_damp",         "DAMP",      "Reverb Damp",    UNIT,                0.5f),
        number("rev_width",        "WIDTH",     "Reverb Width",   UNIT,                0.5f),

        // The clouds reverb.
        number("early",            "EARLY",     "Early",          UNIT,                0.7f),
        number("lush",             "LUSH",      "Lush",           UNIT,                0.3f),
        number("type",             "SPACE",     "Space",          UNIT,                0.5f),
        number("size",             "SIZE",      "Size",           UNIT,                0.5f),

        number("shimmer_size01",   "SIZE",      "Shimmer Size",   UNIT,                0.5f),
        number("shimmer_cutoff",   "CUTOFF",    "Shimmer cutoff", {20, 3000, 20000},   1.0f),
        number("shimmer_reso01",   "RESO",      "Shimmer Reso",   {0, 0.25f, 0.5f},    0.0f),
        number("shimmer_pitch",    "PITCH",     "Shimmer Pitch",  {-12, 0, 12},        0.5f, BIPOLAR, 2),

        number("fb",               "FB",        "Fb",             UNIT,                0.0f),
        number("delay_time",       "TIME",      "Delay Time",     {5, 500, 5000},      0.5f, NONE, 0),
        number("delay_lp",         "LP",        "LP",             AUDIBLE_HZ,          1.0f),
        number("delay_hp",         "HP",        "HP",             AUDIBLE_HZ,          0.0f),
        number("delay_pp",         "PING PONG", "Ping Pong",      UNIT,                ON),
        number("delay_sync",       "SYNC",      "Delay Sync",     UNIT,                OFF),

        number("phaser_cen_freq",  "FREQ",      "Phaser Freq",    AUDIBLE_HZ,          0.5f),
        number("phaser_lfo_rate",  "LFO RATE",  "Phaser Rate",    {0.0001f, 0.1f, 99}, 0.5f),
        number("phaser_lfo_depth", "LFO DEPTH", "Phaser Depth",   UNIT,                0.1f),
        number("phaser_fb_amt",    "FB",        "Phaser FB",      {-0.99f, 0, 0.99f},  0.5f, BIPOLAR),
        number("phaser_wet",       "WET",       "Phaser wet",     {0, 0.25f, 0.5f},    0.5f),

        number("chorus_depth",     "DEPTH",     "Depth",          UNIT,                0.7f),
        number("chorus_speed",     "SPEED",     "Speed",          UNIT,                0.3f),
        number("chorus_fb",        "FB",        "FB",             UNIT,                0.5f),
        number("chorus_nbr",       "THICK",     "Thick",          UNIT,                0.4f),
    });
    // clang-format on
}

} // namespace zent::descriptors
