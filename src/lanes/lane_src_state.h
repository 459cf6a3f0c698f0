#pragma once

#include "core/aggregate.h"
#include "lanes/activation.h"
#include "lanes/lane_src.h"
#include "lanes/timbre_params.h"

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

namespace zent {

struct VtReader;

struct RefPitch {
    static constexpr double UNSET = -1.0;

    int header = 0;       ///< Not stored. Keeps the record's address apart from that of its first field.
    double pitch = UNSET; ///< In Hz. While it is unset the lane uses the pitch of its source.

    RefPitch() = default;
    explicit RefPitch(double pitch_hz) : pitch(pitch_hz) {}

    void write_aggregate(juce::var& aggregate) const;
    void read_aggregate(const juce::var& aggregate);
};

struct OverrideClr {
    int header = 0;   ///< Not stored. Keeps the record's address apart from that of its first field.
    juce::Colour clr; ///< While it is 0 the lane shows the colour of its source.

    OverrideClr() = default;
    explicit OverrideClr(juce::Colour colour) : clr(colour) {}

    juce::Colour or_else(juce::Colour source_clr) const { return clr.getARGB() != 0 ? clr : source_clr; }

    void write_aggregate(juce::var& aggregate) const;
    void read_aggregate(const juce::var& aggregate);
};

template <class Record>
using LaneRecords = juce::Array<std::shared_ptr<Record>>;

/// The five kinds of record of all lanes, each indexed by lane.
struct LaneSrcState {
    LaneRecords<LaneSrc> lane_srcs;
    LaneRecords<Activation> envs;
    LaneRecords<OverrideClr> override_clrs;
    LaneRecords<TimbreParams> timbre_params;
    LaneRecords<RefPitch> ref_pitches;

    /// Every lane gets default records of its own.
    LaneSrcState();

    /// Offers every array, record and field to a search for its place in a tree.
    void locate_in(VtReader& reader) const;
};

/// The tree property that holds one lane's record of the kind `key`.
juce::Identifier lane_property(const juce::Identifier& key, int lane);

/// The stored form of a record.
template <class Record>
juce::var record_to_var(const Record& record) {
    juce::var aggregate = new_aggregate();
    record.write_aggregate(aggregate);
    return aggregate;
}

/// A missing key reads as zero, a value that is no list as the record's default. An activation read this way still
/// needs `Activation::update_lookup`.
template <class Record>
Record record_from_var(const juce::var& aggregate) {
    Record record;
    record.read_aggregate(aggregate);
    return record;
}

/// Writes one property for each record, without undo. A null record is written as a default one.
template <class Record>
void write_array_to_vt(juce::ValueTree& tree, const LaneRecords<Record>& records, const juce::Identifier& key) {
    for (int i = 0; i < records.size(); ++i)
        tree.setProperty(lane_property(key, i), records[i] ? record_to_var(*records[i]) : record_to_var(Record()),
                         nullptr);
}

/// Reads records up to the first gap in the numbering, so a damaged tree can give any number of them.
template <class Record>
void read_array_from_vt(const juce::ValueTree& tree, LaneRecords<Record>& records, const juce::Identifier& key) {
    records.clear();
    while (const juce::var* stored = tree.getPropertyPointer(lane_property(key, records.size())))
        records.add(std::make_shared<Record>(record_from_var<Record>(*stored)));
}

juce::ValueTree lane_src_state_to_vt(const LaneSrcState& state, const juce::Identifier& type);
/// Reads all five arrays with `read_array_from_vt`.
LaneSrcState lane_src_state_from_vt(const juce::ValueTree& tree);

} // namespace zent
