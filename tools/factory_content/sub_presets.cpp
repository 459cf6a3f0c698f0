// The factory sub-presets: for each page the ids of its controls, and rows of values in their own units.

#include "content.h"
#include "patches/sub_preset.h"
#include "storage/locations.h"

#include <stdexcept>
#include <vector>

namespace zent::factory {
namespace {

// One sub-preset. Its values match the page's ids by position, so their order and number must
// follow that list.
struct Row {
    const char* name;
    std::vector<double> values;
};

// A page's name goes into each of its sub-presets, and its ids are shared by all its rows.
struct Page {
    const char* name;
    juce::StringArray ids;
    std::vector<Row> rows;
};

// To add a control, put its id and a value in every row at the same position. In PLUCK, for
// example, 0.001 belongs to slider_A, 0.7 to slider_D and 0 to slider_S. The ids are those of the
// page's controls, not the parameter ids that the patches use: the mix is "dry_wet" here but
// "fx_dry_wet" there.
std::vector<Page> pages() {
    // clang-format off
    return {
        {"GRAINS", {"grain_size", "grain_density", "grain_skew", "pos_jitter", "emit_jitter", "length_adjust", "grain_sync"}, {
            {"PLAIN",           {0.2,  2,   0,    0,    0,   0, 0}},
            {"SMOOTH CLOUD",    {0.4,  6,   0,    0.05, 0.5, 0, 0}},
            {"DROPLETS",        {0.12, 0.6, -0.9, 0.4,  0.8, 0, 0}},
            {"REVERSE SWELLS",  {0.6,  1,   0.9,  0.1,  0,   0, 0}},
            {"SIXTEENTHS",      {0.11, 8,   -0.8, 0,    0,   0, 1}}}},
        {"ADSR", {"slider_A", "slider_D", "slider_S", "slider_R", "slider_ratio_A", "slider_ratio_DR"}, {
            {"ORGAN",           {0.003, 0.1, 1,    0.05, 0.3, 0.001}},
            {"PLUCK",           {0.001, 0.7, 0,    0.5,  0.3, 0.001}},
            {"PIANO",           {0.002, 6,   0,    0.4,  0.3, 0.001}},
            {"SLOW PAD",        {1.5,   3,   0.85, 4,    1,   0.01}}}},
        {"DELAY", {"dry_wet", "delay_time", "delay_hp", "delay_lp", "delay_pp", "delay_sync", "fb"}, {
            {"SLAPBACK",        {0.3,  95,  120, 6000, 0, 0, 0.1}},
            {"WIDE ECHO",       {0.3,  375, 200, 8000, 1, 0, 0.45}},
            {"DARK TRAILS",     {0.35, 620, 300, 1800, 1, 0, 0.75}}}},
        {"PHASER", {"dry_wet", "cen_freq", "lfo_rate", "lfo_depth", "fb"}, {
            {"SLOW SWEEP",      {0.5,  700,  0.08, 0.7,  0.4}},
            {"HOLLOW",          {0.5,  450,  0.3,  0.4,  -0.7}},
            {"FLUTTER",         {0.35, 1200, 5,    0.25, 0.2}}}},
        {"CLOUDS", {"dry_wet", "size", "space", "lush", "early"}, {
            {"CLOSE AIR",       {0.25, 0.25, 0.3, 0.2, 0.8}},
            {"LUSH HALL",       {0.4,  0.65, 0.5, 0.6, 0.5}},
            {"ENDLESS",         {0.65, 0.95, 0.8, 0.8, 0.2}}}},
        {"CHORUS", {"dry_wet", "depth", "speed", "fb", "thick"}, {
            {"GENTLE",          {0.3, 0.35, 0.2, 0.1, 0.3}},
            {"ENSEMBLE",        {0.5, 0.7,  0.4, 0.2, 0.9}},
            {"SEASICK",         {0.7, 1,    0.6, 0.6, 0.2}}}},
        {"REVERB", {"dry_wet", "size", "width", "damp"}, {
            {"SMALL ROOM",      {0.2,  0.3,  0.6, 0.6}},
            {"BRIGHT HALL",     {0.3,  0.8,  1,   0.2}},
            {"DARK CAVE",       {0.45, 0.95, 1,   0.85}}}},
        {"SHIMMER", {"dry_wet", "size", "cutoff", "reso", "pitch"}, {
            {"OCTAVE HALO",     {0.35, 0.6,  8000, 0,   12}},
            {"FIFTHS",          {0.3,  0.5,  5000, 0.1, 7}},
            {"UNDERTOW",        {0.4,  0.7,  1500, 0.2, -12}}}},
    };
    // clang-format on
}

} // namespace

// Rebuilds the whole file from the table, adding the rows in the order in which they stand there.
void write_sub_presets(const juce::File& root) {
    SubPresetStore store(rebased(factory_sub_presets_file(), root));
    // Starting without the old file keeps a second run from meeting its own earlier entries, and
    // drops rows that have since left the table. A missing file is no error here.
    store.file.deleteFile();
    for (const auto& page : pages()) {
        for (const auto& [name, values] : page.rows) {
            // The values go over as a pointer and a count. The count needs its cast because braces
            // do not allow a size to narrow to an int.
            const SubPreset preset{page.name, name, page.ids, {values.data(), static_cast<int>(values.size())}};
            // An invalid preset never reaches the store. The first failure ends the run, with the
            // rows before it already added.
            if (!preset.is_valid() || store.add(preset).failed())
                throw std::runtime_error(std::string("cannot write the sub-preset ") + name);
        }
    }
}

} // namespace zent::factory
