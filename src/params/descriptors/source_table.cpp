/*
 * Appends the descriptors for amounts, rates, envelopes, mode switches and sequencer steps to the
 * caller's list. The parameter sets in dyn_params.cpp refer to these rows by id, so an id has to
 * be spelt alike in both places. ParamDescRegistry sorts the combined list by id, so the order of
 * the rows carries no meaning.
 */
#include "params/descriptors/tables.h"
#include "params/dyn_params.h"

namespace zent::descriptors {

// The last number of a number() row is a position: rate at 0.2 of 0 to 400 starts at 80, and
// n_steps at 1.0 starts at 32. In a choice() row it is an option's index, so pulsed starts at
// PULSED.
void add_source_table(std::vector<ParamDesc>& descs) {
    // clang-format off
    descs.insert(descs.end(), {
        number("amt",         "AMT",      "Amt",        UNIT,                1.0f, AUTOMATABLE),

        number("rate",        "RATE",     "lfo_rate",   {0, 200, 400},       0.2f),
        number("factor",      "factor",   "lfo_factor", {0.03125f, 1, 32},   0.5f),
        number("rnd_attack",  "RISE",     "Rise",       {0, 100, 5000},      0.0f),
        number("rnd_release", "FALL",     "Fall",       {0, 100, 5000},      0.0f),
        number("n_steps",     "STEPS",    "steps",      {2, 17, 32},         1.0f),

        number("A",           "A",        "Attack",     {0.0001f, 0.1f, 10}, 0.7f),
        number("D",           "D",        "Decay",      {0.001f, 1, 10},     0.7f),
        number("S",           "S",        "Sustain",    UNIT,                0.5f),
        number("R",           "R",        "Release",    {0.01f, 1, 20},      0.5f),
        number("ratio_a",     "SHAPE A",  "Slope A",    {0.0001f, 1, 100},   0.0f),
        number("ratio_dr",    "SHAPE DR", "Slope DR",   {0.001f, 1, 100},    0.0f),
        number("adsr_amt",    "AMT",      "AMT",        UNIT,                1.0f),

        choice("sync_on",   "sync_on",   "sync_on",   {"SYNC OFF", "SYNC ON"},   1),
        choice("bipolar",   "bipolar",   "bipolar",   {"UNI-POLAR", "BI-POLAR"}, 1),
        choice("retrigger", "retrigger", "retrigger", {"PICK UP", "RETRIGGER"},  1),
        choice("cycle",     "cycle",     "cycle",     {"ONE SHOT", "CYCLE"},     1),
        choice("per_voice", "per_voice", "per_voice", {"SHARED", "PER VOICE"},   1),
        choice("pulsed",    "pulsed",    "pulsed",    {"PULSED", "TRIGGERED"},   0),
    });
    // clang-format on

    for (int step = 0; step < NUM_STEP_PARAMS; ++step) {
        const auto name = "Step " + juce::String(step);
        // Takes its id from the function that the STEPS parameter set uses, so the two cannot
        // drift apart.
        descs.push_back(number(step_param_id(step), name, name, UNIT, 0.0f));
    }
}

} // namespace zent::descriptors
