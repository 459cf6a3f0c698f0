#include "effects/fx_strip_state.h"
#include "modulation/mod_strip_state.h"
#include "state/state_bytes.h"
#include "storage/tree_reader.h"
#include "support/fresh_home.h"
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

    /// A state of the rig as it is, with so many children of one unknown type appended to the effect rack and to the
    /// modulation strip, as a damaged or hand-made state can hold.
    juce::MemoryBlock state_with_unknown_children(int count) {
        const auto state = read_tree(rig.save());
        const auto parts = state.getChildWithName(ids::PARTS);
        for (int i = 0; i < count; ++i) {
            parts.getChildWithName(ids::FX_RACK).appendChild(juce::ValueTree("FLANGER"), nullptr);
            parts.getChildWithName(ids::MOD_STRIP).appendChild(juce::ValueTree("THEREMIN"), nullptr);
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
}

} // namespace
} // namespace zent
