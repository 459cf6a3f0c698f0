/*
 * Finds where the tree stores an array, record or field by offering the address of one after
 * another until the wanted one is met. `locate` owns the result and lends the reader a pointer to
 * it; nested readers pass the same pointer on, so a hit at any depth arrives there and ends the
 * loops over the records.
 */
#include "lanes/lane_src_state_in_vt.h"

#include "core/log.h"
#include "lanes/record_fields.h"

namespace zent {
namespace {

template <class Record>
void locate_in_record(const Record& record, AggregateReader reader) {
    // A nested record is offered as a whole first, then searched field by field within its own
    // part of the stored list.
    for_each_field(record, [&]<class Field>(const Field& field, const juce::Identifier& key) {
        reader.visit(field, key);
        if constexpr (NestedRecord<Field>)
            locate_in_record(field,
                             {reader.location, aggregate_get(reader.aggregate, key), reader.result, reader.target});
    });
}

template <class Record>
void locate_in_array(VtReader& reader, const LaneRecords<Record>& records, const juce::Identifier& key) {
    const auto for_each_record_until_found = [&](auto&& offer) {
        for (int i = 0; i < records.size() && *reader.result == nullptr; ++i)
            if (records[i] != nullptr)
                offer(*records[i], lane_property(key, i));
    };

    reader.note_location(&records, key);
    for_each_record_until_found([&](const Record& record, const juce::Identifier& name) {
        if (reader.tree.hasProperty(name))
            reader.note_location(&record, name);
        else
            LogFile::static_error("Can't read <" + name.toString() + "> from vt");
    });
    // Fields come second, so an address that belongs to a record is found as that record. After a
    // hit in the first pass this loop does nothing.
    for_each_record_until_found([&](const Record& record, const juce::Identifier& name) {
        locate_in_record(record, {PropInVT(reader.tree, name), reader.tree[name], reader.result, reader.target});
    });
}

} // namespace

void LaneSrcState::locate_in(VtReader& reader) const {
    for_each_field(*this, [&](const auto& records, const auto& key) { locate_in_array(reader, records, key); });
}

std::unique_ptr<ILocation> LaneSrcStateInVT::locate(const void* item) const {
    std::unique_ptr<ILocation> location;
    VtReader reader(tree, &location, item);
    state->locate_in(reader);
    return location;
}

} // namespace zent
