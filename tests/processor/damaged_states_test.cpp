#include "core/array_helpers.h"
#include "core/log.h"
#include "effects/fx_strip_state.h"
#include "lanes/lane_src_resolver.h"
#include "lanes/lane_src_state_manager.h"
#include "modulation/mod_strip_state.h"
#include "processor/output_stage.h"
#include "state/state_bytes.h"
#include "storage/tree_reader.h"
#include "support/fresh_home.h"
#include "support/lanes/lane_sources.h"
#include "support/messages.h"
#include "support/processor/processor_rig.h"
#include "vocabulary/state_ids.h"

#include <gtest/gtest.h>

namespace zent {

// JUCE's string pool, which keeps the text of every `juce::Identifier` made, tells nobody how many it holds: this
// counts them under its own lock. An explicit instantiation may name private members, and hands them over here.
struct PoolMembers {
    static inline juce::Array<juce::String> juce::StringPool::*strings = nullptr;
    static inline juce::CriticalSection juce::StringPool::*lock = nullptr;
};

template <auto Strings, auto Lock>
struct PoolAccess {
    static inline const bool taken = (PoolMembers::strings = Strings, PoolMembers::lock = Lock, true);
};
template struct PoolAccess<&juce::StringPool::strings, &juce::StringPool::lock>;

int count_pooled_strings() {
    auto& pool = juce::StringPool::getGlobalPool();
    const juce::ScopedLock held(pool.*PoolMembers::lock);
    return (pool.*PoolMembers::strings).size();
}

namespace {

struct DamagedStates : testing::Test {
    DamagedStates() { rig.model.fx_strip->add_fx("REVERB"); }

    /// A state of the rig as it is, with so many children of an unknown type appended to the effect rack and to the
    /// modulation strip, as a damaged or hand-made state can hold: of one type, or each of its own.
    juce::MemoryBlock state_with_unknown_children(int count, bool distinct = false) {
        const auto state = read_tree(rig.save());
        const auto parts = state.getChildWithName(ids::PARTS);
        for (int i = 0; i < count; ++i) {
            const auto suffix = distinct ? juce::String(i) : juce::String();
            parts.getChildWithName(ids::FX_RACK).appendChild(juce::ValueTree("FLANGER" + suffix), nullptr);
            parts.getChildWithName(ids::MOD_STRIP).appendChild(juce::ValueTree("THEREMIN" + suffix), nullptr);
        }
        return state_to_bytes(state, false);
    }

    const FreshHome home;
    ProcessorRig rig;
};

TEST_F(DamagedStates, ManyUnknownChildrenAreLeftOutWithoutAnIdentifierForEach) {
    const int sources = rig.model.mod_strip->get_num_slots();
    const auto bytes = state_with_unknown_children(20000);
    rig.load(bytes);
    ASSERT_EQ(rig.model.fx_strip->get_num_slots(), 1);
    EXPECT_EQ(rig.model.fx_strip->get_slot_info(0).type, "REVERB");
    EXPECT_EQ(rig.model.mod_strip->get_num_slots(), sources);

    // The pool sweeps out what nothing uses any more at most every 30 s, and not for 30 s after a sweep: only what the
    // next load keeps or makes remains to be counted.
    juce::StringPool::getGlobalPool().garbageCollect();
    const int before = count_pooled_strings();
    rig.load(bytes);
    pump_messages();
    // Before, each position made two keys of its routing.
    EXPECT_LT(count_pooled_strings() - before, 100);

    // Children of as many unknown types as there are children: the names that the state's own made are gone from the
    // pool once the state is, and only so many of them come back with its load.
    const auto distinct = state_with_unknown_children(20000, true);
    juce::StringPool::getGlobalPool().garbageCollect();
    const int before_distinct = count_pooled_strings();
    rig.load(distinct);
    pump_messages();
    EXPECT_EQ(rig.model.fx_strip->get_num_slots(), 1);
    EXPECT_EQ(rig.model.mod_strip->get_num_slots(), sources);
    EXPECT_LT(count_pooled_strings() - before_distinct, 10000);
}

/// Notes across four octaves at full velocity, held for a second.
float peak_of_a_chord(ProcessorRig& rig) {
    EXPECT_TRUE(pump_until([&] { return rig.model.count_lane_jobs() == 0; }));
    pump_messages();
    rig.render(4800);
    juce::MidiBuffer midi;
    for (int note = 0; note < 8; ++note)
        midi.addEvent(juce::MidiMessage::noteOn(2 + note, 36 + 7 * note, 1.0f), 0);
    return rig.render(48000, midi).getMagnitude(0, 48000);
}

/// Noise at a peak of 1 in lane 0, with a few samples stored out of range: one of `stored`, or all of them by that
/// much.
struct DamagedLane {
    float stored;
    bool whole_lane;
};

LaneSrc damaged_lane(const DamagedLane& damage) {
    auto samples = make_random_samples(48000, 7);
    scale_to_peak(samples.data(), samples.size(), 0.5f);
    auto source = make_lane_src(samples, make_random_samples(48000, -7));
    for (auto* channel : {&source.samples.left, &source.samples.right}) {
        if (damage.whole_lane)
            juce::FloatVectorOperations::multiply(channel->data(), damage.stored, channel->size());
        else
            channel->set(24000, damage.stored);
    }
    return source;
}

TEST_F(DamagedStates, ALaneStoredOutOfRangePlaysNoLouderThanAtPeakOne) {
    const auto empty_state = read_tree(rig.save());
    const auto play = [&](const LaneSrc& source, bool embedded) {
        const auto state = empty_state.createCopy();
        if (embedded) {
            put_lane_src(state, 0, source);
        } else {
            EXPECT_TRUE(source.save_in_dir(rig.model.resolver->get_storage_dir()));
            rig.model.update_lane_src_dirs();
            put_lane_record(state, ids::TARVO_LANE_SOURCES, 0, *make_lane_src_with_desc(source));
            put_lane_record(state, ids::TARVO_LANE_ENVS, 0, source.org_act);
        }
        rig.load(state);
        EXPECT_TRUE(rig.model.lane_manager->get_lane_src(0).has_samples());
        return peak_of_a_chord(rig);
    };
    const float at_peak_one = play(damaged_lane({1.0f, true}), true);
    ASSERT_GT(at_peak_one, 0.01f);
    ASSERT_LT(at_peak_one, OutputStage::MAX_OUTPUT / 4);

    for (const auto damage : {DamagedLane{1000.0f, false}, {-1e6f, false}, {1000.0f, true}, {3e38f, true}})
        for (const bool embedded : {true, false}) {
            SCOPED_TRACE(juce::String(damage.stored) + (damage.whole_lane ? " in every sample" : " in one") +
                         (embedded ? ", embedded" : ", from a file"));
            EXPECT_LE(play(damaged_lane(damage), embedded), at_peak_one * 1.01f);
        }
    EXPECT_TRUE(LogFile::location().loadFileAsString().contains("which no recording gives: it is damaged"));

    // A decomposition's component can pass a peak of 1 a little where the others cancel it in the mix: it loads as it
    // was made.
    const auto made = damaged_lane({1.5f, true});
    for (const bool embedded : {true, false}) {
        play(made, embedded);
        EXPECT_EQ(rig.model.lane_manager->get_lane_src(0).samples.left, made.samples.left) << embedded;
    }
}

} // namespace
} // namespace zent
