/*
 * Appends an on switch for each lane, then the parameters that exist once, and last the three that
 * every effect slot has for itself. Those three differ from the rest in having an empty third text
 * and no host flag.
 */
#include "params/descriptors/tables.h"
#include "params/lane_params.h"
#include "vocabulary/product.h"

namespace zent::descriptors {

// Defaults are positions, so their values follow from the range: `master_gain` at 0.5 is the
// middle number, -6; `glide_range` at 0.2 of 0 to 60 is 12, as is `pb_range` at 0.25 of 0 to 48;
// `fx_gain_db` at 0.7454 comes out within a hundredth of 0 dB. Changing a range therefore moves
// its default too.
void add_global_table(std::vector<ParamDesc>& descs) {
    for (int lane = 0; lane < NUM_LANES; ++lane) {
        // Lanes count from 0 in the code and from 1 in the texts: lane 0 reads "Layer 1 on".
        const auto number_on = juce::String(lane + 1) + " on";
        descs.push_back(number(lane_on_id(lane), "Layer " + number_on, "Lay " + number_on, UNIT, ON, HOST));
    }

    // Position 0.5 is -24 dB, 56 of the 92 dB up. Position 0.7 lies about 77.5 % of the way up,
    // 71.26 dB above -80, which gives the default below.
    constexpr Range BUS_LEVEL_DB{-80, -24, 12};
    constexpr float BUS_LEVEL_DEFAULT01 = 0.70000005f; // -8.73997 dB; the float just below 0.7 reads -8.73998
    // The float nearest to pi is about 3.1415927, slightly above it. This is the next one down, so
    // the range ends short of pi.
    constexpr float JUST_BELOW_PI = 3.1415925f;

    // clang-format off
    descs.insert(descs.end(), {
        number("out_1",       "OUT 1",       "Out 1",       BUS_LEVEL_DB, BUS_LEVEL_DEFAULT01, HOST_AUTO),
        number("out_2",       "OUT 2",       "Out 2",       BUS_LEVEL_DB, BUS_LEVEL_DEFAULT01, HOST_AUTO),
        number("pan_1",       "PAN 1",       "Pan 1",       PLUS_MINUS_ONE,           0.5f,  HOST_AUTO_BIPOLAR),
        number("pan_2",       "PAN 2",       "Pan 2",       PLUS_MINUS_ONE,           0.5f,  HOST_AUTO_BIPOLAR),
        number("master_gain", "OUT",         "OutGain",     {-80, -6, 48},            0.5f,  HOST_AUTO),
        number("cutoff",      "FREQ",        "Freq",        {25, 1000, 25000},        1.0f,  HOST_AUTO, 0),
        number("reso",        "RESO",        "Reso",        {0, 0.5f, 0.9f},          0.0f,  HOST_AUTO),
        number("dirt",        "DIRT",        "Dirt",        UNIT,                     0.0f,  HOST_AUTO),
        number("crunch",      "DIST",        "Dist",        UNIT,                     0.0f,  HOST_AUTO),
        number("cosmo",       "VAZAVUV",     "Vazavuv",     {0, 2.5f, JUST_BELOW_PI}, 0.0f,  HOST_AUTO),
        number("comb_fb",     "FB",          "Comb FB",     PLUS_MINUS_ONE,           0.5f,  HOST_AUTO_BIPOLAR),
        number("comb_wet",    "COMB",        "Comb Wet",    UNIT,                     0.0f,  HOST_AUTO),
        number("comb_pitch",  "FREQ",        "Comb Pitch",  {-2, 0, 2},               0.5f,  HOST_AUTO_BIPOLAR, 2),
        number("glide_range", "GLIDE RANGE", "Glide Range", {0, 30, 60},              0.2f,  HOST),
        number("pb_range",    "PB RANGE",    "Pb Range",    {0, 24, 48},              0.25f, HOST),
        number("cosmo_on",    "ON",          "SawifyOn",    UNIT,                     OFF,   HOST),
        number("fx_rack_on",  "ON",          "FxOn",        UNIT,                     ON,    HOST),

        number("is_ref_pitch_linked",  "is_reef_pitch_linked", "is_ref_pitch_linked",  UNIT, ON, HOST),
        number("is_homogenize_linked", "is_homogenize_linked", "is_homogenize_linked", UNIT, ON, HOST),

        choice("cosmo_mode",  "MODE",     "Vazavuv Mode", {"A", "B"},                                             0, HOST),
        choice("crunch_mode", "MODE",     "Crunch Mode",  {"NONE", "SOFT", "HARD", "NOISY", "BRTZ"},              0, HOST),
        choice("fil_mode",    "FIL MODE", "Fil Mode",     {"LP 12", "LP 24", "HP 12", "HP 24", "BP 12", "BP 24"}, 0, HOST),

        // Every effect slot has these three for itself.
        number("fx_dry_wet", "WET",   "", UNIT,           0.5f),
        number("fx_on",      "ON",    "", UNIT,           ON),
        number("fx_gain_db", "LEVEL", "", {-80, -24, 24}, 0.7454f),
    });
    // clang-format on
}

} // namespace zent::descriptors
