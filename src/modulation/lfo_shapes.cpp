/*
 * Tabulates waves over a cycle from 0 to 1, either from fixed formulas or from stored bytes, and
 * samples a table back into bytes. The tables are all built by `make_table`, which returns null
 * for fewer than two points, so callers of most functions here have to expect a null table.
 * `make_playable_lfo_table` is the exception: it replaces a null table with a flat one at 0.
 */
#include "modulation/lfo_shapes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <vector>

namespace zent {

namespace {

// `lfo_table_to_var` writes little-endian floats and `read_floats` copies the bytes straight into
// memory, so a big-endian machine would read each value reversed.
static_assert(std::endian::native == std::endian::little, "Tables are stored as little-endian floats");

constexpr float PI = 3.1415927f;
constexpr double PI_DOUBLE = 3.1415927;
constexpr int MIN_POINTS = 2;
constexpr int FLAT_TABLE_POINTS = 10;

/// A sine that grows over the cycle while one cycle of another sine bends its phase.
float phase_modulated(float x, float carrier_phase, double index) {
    return static_cast<float>(x * std::sin(carrier_phase + index * std::sin(2.0f * x * PI_DOUBLE)));
}

using Shape = float (*)(float x);

// The position in this list is the index that `make_lfo_shape_table` takes, and the first entry is
// also the default wave, so reordering changes what an index yields. NUM_LFO_SHAPES has to match
// the number of entries: a larger one would leave null functions at the end.
constexpr std::array<Shape, NUM_LFO_SHAPES> SHAPES{
    [](float x) { return std::sin(2 * PI * x); },
    [](float x) { return std::cos(2 * PI * x); },
    [](float x) { return 2 * std::sin(PI * x) - 1; },
    [](float x) { return x < 0.5f ? -1.0f : 1.0f; },
    [](float x) { return 2 * (1 - std::abs(2 * x - 1)) - 1; },
    [](float x) { return 2 * x - 1; },
    [](float x) { return 2 * x * x - 1; },
    [](float x) { return 2 * x * x * x * x - 1; },
    [](float x) { return x * std::sin(2 * PI * x * x); },
    [](float x) { return x * std::sin(4 * PI * x * x * x); },
    [](float x) { return x * std::sin(6 * PI * x * x * x * x); },
    [](float x) { return phase_modulated(x, 2 * PI * x, 2); },
    [](float x) { return phase_modulated(x, 2 * PI * x, 4); },
    [](float x) { return phase_modulated(x, 2 * PI * x, 10); },
    [](float x) { return phase_modulated(x, 2 * x * x * PI, 5); },
    [](float x) { return static_cast<float>(std::sin(x * 6 * PI) * std::sin(x * PI_DOUBLE)); },
    [](float x) { return x * std::sin(6 * PI * x); },
    [](float x) { return x * std::sin(12 * PI * x); },
};

std::shared_ptr<LfoTable> make_table(const std::function<float(float)>& wave, int points) {
    if (points < MIN_POINTS)
        return nullptr;
    return std::make_shared<LfoTable>(wave, 0.0f, 1.0f, static_cast<size_t>(points));
}

// Returns nothing for a value that is not binary, is empty or ends in a partial float: 12 bytes
// give three values, 10 bytes give none.
std::vector<float> read_floats(const juce::var& stored) {
    const auto* block = stored.getBinaryData();
    if (block == nullptr || block->isEmpty() || block->getSize() % sizeof(float) != 0)
        return {};
    std::vector<float> values(block->getSize() / sizeof(float));
    block->copyTo(values.data(), 0, block->getSize());
    return values;
}

} // namespace

std::shared_ptr<LfoTable> make_lfo_shape_table(int index) {
    if (!juce::isPositiveAndBelow(index, NUM_LFO_SHAPES))
        return nullptr;

    // Rounding takes the arch's last point just below -1.
    const Shape shape = SHAPES[static_cast<size_t>(index)];
    return make_table([shape](float x) { return std::clamp(shape(x), -1.0f, 1.0f); }, LFO_TABLE_POINTS);
}

std::shared_ptr<LfoTable> make_default_lfo_table(int points) {
    return make_table(SHAPES.front(), points);
}

juce::var lfo_table_to_var(const std::shared_ptr<LfoTable>& table, int count) {
    juce::MemoryOutputStream bytes;
    const auto last = static_cast<float>(std::max(count - 1, 1));
    // A null table writes nothing, and the resulting empty block reads back as a null table.
    for (int i = 0; table != nullptr && i < count; ++i)
        bytes.writeFloat(table->processSample(static_cast<float>(i) / last));
    return bytes.getMemoryBlock();
}

// Only a void value, where nothing was stored, gives the default wave. Data that cannot be read,
// or that holds a single float, gives a null table with a count of 0 or 1.
SizedLfoTable make_lfo_table_from_var(const juce::var& stored) {
    if (stored.isVoid())
        return {make_default_lfo_table(), LFO_TABLE_POINTS};

    const auto values = read_floats(stored);
    const int count = static_cast<int>(values.size());
    // Rounded, because the phase of point i times the last index can fall just short of i.
    const auto nearest_value = [&](float x) {
        const float value = values[static_cast<size_t>(std::lround(static_cast<double>(x) * (count - 1)))];
        return std::isfinite(value) ? value : 0.0f;
    };
    // With no values, `make_table` returns before it calls `nearest_value`, which would otherwise
    // index an empty vector.
    return {make_table(nearest_value, count), count};
}

SizedLfoTable make_playable_lfo_table(const juce::var& stored) {
    if (auto wave = make_lfo_table_from_var(stored); wave.table != nullptr)
        return wave;
    return {make_table([](float) { return 0.0f; }, FLAT_TABLE_POINTS), FLAT_TABLE_POINTS};
}

} // namespace zent
