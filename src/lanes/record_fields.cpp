#include "lanes/record_fields.h"

#include "core/aggregate.h"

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
    for_each_field(*this, [&](auto& field, const auto& key) { read_field(field, tree[key]); });
}

} // namespace zent
