#include "lanes/record_fields.h"

#include "core/aggregate.h"
#include "core/array_helpers.h"
#include "core/log.h"
#include "core/var_convert.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace zent {
namespace {

template <class Field>
juce::var field_to_var(const Field& field) {
    if constexpr (NestedRecord<Field>)
        return record_to_var(field);
    else
        return to_var(field);
}

template <class Field>
void read_field(Field& field, const juce::var& stored) {
    if constexpr (NestedRecord<Field>)
        field.read_aggregate(stored);
    else
        field = from_var<Field>(stored);
}

template <class Record>
void write_fields(const Record& record, juce::var& aggregate) {
    for_each_field(record,
                   [&](const auto& field, const auto& key) { aggregate_set(aggregate, key, field_to_var(field)); });
}

template <class Record>
void read_fields(Record& record, const juce::var& aggregate) {
    if (aggregate.isArray())
        for_each_field(record, [&](auto& field, const auto& key) { read_field(field, aggregate_get(aggregate, key)); });
    else
        record = Record();
}

/// These texts hold paths of the user's machine, which a shared patch must not give away.
LaneSrcDesc without_transient_texts(LaneSrcDesc desc) {
    desc.src_filename.clear();
    desc.origin_description.clear();
    return desc;
}

/// The import gives every recording a peak of 1. A decomposition's components add up to it, and one of them can pass
/// that peak a little where the others cancel it (a drum loop gave 1.01), so a source up to twice that is stored as
/// made. A damaged state or file can store any value, which would play at its own scale on every note: a source beyond
/// that margin is scaled to a peak of 1, as the import scales a recording. Samples that are not finite are left to the
/// lane's player, which silences them.
constexpr float MAX_MADE_PEAK = 2.0f;

/// The largest finite magnitude, in as many running peaks as a vector holds, so that the loop needs no branch.
float finite_peak(const juce::Array<float>& channel) {
    constexpr int WIDTH = 8;
    float peaks[WIDTH] = {};
    const auto keep = [](float& peak, float sample) {
        const float magnitude = std::abs(sample);
        // False for NaN and infinity.
        peak = magnitude <= std::numeric_limits<float>::max() && magnitude > peak ? magnitude : peak;
    };
    const int size = channel.size();
    int i = 0;
    for (; i + WIDTH <= size; i += WIDTH)
        for (int k = 0; k < WIDTH; ++k)
            keep(peaks[k], channel.getUnchecked(i + k));
    for (; i < size; ++i)
        keep(peaks[0], channel.getUnchecked(i));
    return *std::max_element(std::begin(peaks), std::end(peaks));
}

void bound_to_unit_peak(LaneSrc& source) {
    const float peak = std::max(finite_peak(source.samples.left), finite_peak(source.samples.right));
    if (peak <= MAX_MADE_PEAK)
        return;
    for (auto* channel : {&source.samples.left, &source.samples.right})
        scale_to_peak(channel->data(), channel->size(), peak);
    // The identifier comes from the damaged data too, and its length from nothing.
    LogFile::static_error("Lane source " + source.desc.uuid.substring(0, 64) + " holds samples up to " +
                          juce::String(peak) +
                          ", which no recording gives: it is damaged, and plays scaled to a peak of 1");
}

} // namespace

void LaneSrcDesc::write_aggregate(juce::var& aggregate) const {
    write_fields(without_transient_texts(*this), aggregate);
}

void LaneSrcDesc::read_aggregate(const juce::var& aggregate) {
    read_fields(*this, aggregate);
    *this = without_transient_texts(*this);
}

void Activation::write_aggregate(juce::var& aggregate) const {
    write_fields(*this, aggregate);
}

void Activation::read_aggregate(const juce::var& aggregate) {
    read_fields(*this, aggregate);
}

void LaneSrc::write_aggregate(juce::var& aggregate) const {
    write_fields(*this, aggregate);
}

void LaneSrc::read_aggregate(const juce::var& aggregate) {
    read_fields(*this, aggregate);
    bound_to_unit_peak(*this);
}

void OverrideClr::write_aggregate(juce::var& aggregate) const {
    write_fields(*this, aggregate);
}

void OverrideClr::read_aggregate(const juce::var& aggregate) {
    read_fields(*this, aggregate);
}

void TimbreParams::write_aggregate(juce::var& aggregate) const {
    write_fields(*this, aggregate);
}

void TimbreParams::read_aggregate(const juce::var& aggregate) {
    read_fields(*this, aggregate);
}

void RefPitch::write_aggregate(juce::var& aggregate) const {
    write_fields(*this, aggregate);
}

void RefPitch::read_aggregate(const juce::var& aggregate) {
    read_fields(*this, aggregate);
}

void LaneSrc::write_tree(juce::ValueTree& tree) const {
    for_each_field(*this,
                   [&](const auto& field, const auto& key) { tree.setProperty(key, field_to_var(field), nullptr); });
}

void LaneSrc::read_tree(const juce::ValueTree& tree) {
    read_tree_with_samples(tree, {});
}

std::span<const juce::Identifier> LaneSrc::sample_keys() {
    static const juce::Identifier KEYS[] = {ids::LANE_SRC_NON_HOMO_L, ids::LANE_SRC_NON_HOMO_R};
    return KEYS;
}

void LaneSrc::read_tree_with_samples(const juce::ValueTree& tree, std::span<const BinaryView> sample_bytes) {
    for_each_field(*this, [&](auto& field, const auto& key) { read_field(field, tree[key]); });
    juce::Array<float>* channels[] = {&samples.left, &samples.right};
    for (size_t i = 0; i < std::min<size_t>(sample_bytes.size(), 2); ++i)
        if (const auto& bytes = sample_bytes[i])
            *channels[i] = floats_from_bytes(bytes->data(), bytes->size());
    bound_to_unit_peak(*this);
}

} // namespace zent
