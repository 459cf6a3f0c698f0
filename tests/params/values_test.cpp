/*
 * Checks a parameter's value in its two homes: the host's parameters, reached through a ParamRig's
 * registry and apvts, and a property of a ValueTree node. The tests change a value from one side
 * and read it from the other, while a Heard collects the signals. An edit of a host parameter on
 * the message thread must be heard before the call returns; a change from another thread is heard
 * only once pump_until lets messages through.
 */
#include "params/dyn_params.h"
#include "params/value_tree_parameter.h"
#include "support/audio_thread_guard.h"
#include "support/messages.h"
#include "support/params/param_rig.h"
#include "vocabulary/state_ids.h"

#include <gmock/gmock.h>
#include <limits>
#include <thread>

namespace zent {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Records a value's signals, and checks the thread they come on.
struct Heard : Receiver {
    explicit Heard(FloatValue& value) {
        value._on_value01_changed.connect(this, [this](float value01) { note(values, value01); });
        value._on_gesture_changed.connect(this, [this](bool is_starting) { note(gestures, is_starting); });
    }
    // The slots capture this object, so they are unlinked in the destructor's body, which runs
    // before the lists they fill are destroyed.
    ~Heard() override { unlink_all(); }

    template <typename T>
    static void note(std::vector<T>& list, T item) {
        // A signal on the wrong thread fails the test but is still recorded.
        EXPECT_TRUE(juce::MessageManager::existsAndIsCurrentThread());
        list.push_back(item);
    }

    std::vector<float> values;
    std::vector<bool> gestures;
};

TEST(HostParameter, AnEditIsOneGestureAndIsSignalledAtOnce) {
    ParamRig rig;
    const auto cutoff = rig.registry->get("cutoff");
    const Heard heard(*cutoff->value);

    cutoff->set_value(1000.0f);
    EXPECT_EQ(rig.apvts.getParameter("cutoff")->getValue(), 0.5f);
    EXPECT_THAT(heard.values, ElementsAre(0.5f));
    // front() and back() need a filled list. More than two signals are allowed, if the first
    // starts and the last ends.
    ASSERT_GE(heard.gestures.size(), 2u);
    EXPECT_TRUE(heard.gestures.front() && !heard.gestures.back());

    cutoff->set_value(-5.0f);
    EXPECT_EQ(cutoff->get_value(), 25.0f);
    EXPECT_EQ(cutoff->value->get_undo_name(), "change Freq");
    EXPECT_EQ(cutoff->value->value_to_text(1234.5678f), "1234.57");
}

TEST(HostParameter, EveryChoiceReadsBackAsItWasSet) {
    ParamRig rig;
    for (const auto& desc : ParamDescRegistry::all()) {
        const auto param = rig.registry->get(desc.id);
        for (int index = 0; param != nullptr && index < param->num_choices(); ++index) {
            param->set_choice_index(index);
            EXPECT_EQ(param->get_choice_text(), desc.choices[index]) << desc.id;
        }
    }

    const auto mode = rig.registry->get("fil_mode");
    // A value between two choices reads as the lower one: 2.75 gives 2, where rounding would give
    // 3.
    mode->set_value(2.75f);
    EXPECT_EQ(mode->get_choice_index(), 2);
}

TEST(HostParameter, RoundingOnASkewedRangeCostsNoRedoStep) {
    constexpr int NUM_EDITS = 50;
    ParamRig rig;
    // copyState() first writes changed parameter values into the tree, through the undo manager,
    // so each edit lands in its own transaction.
    const auto flush = [&] { rig.apvts.copyState(); };
    flush();
    rig.undo.clearUndoHistory();

    juce::Random random(2);
    for (int edit = 0; edit < NUM_EDITS; ++edit) {
        rig.undo.beginNewTransaction();
        for (const auto* id : {"cutoff", "master_gain", "linked_speed", "cosmo", "linked_grain_size"})
            rig.registry->get(id)->value->set_value01_now(random.nextFloat());
        flush();
    }
    const auto last = rig.apvts.copyState();

    // Each step is followed by a flush. Had rounding changed a value on its way back, the flush
    // would add a new action, which drops the steps left to redo, and the next redo() would fail.
    for (int edit = 0; edit < NUM_EDITS; ++edit, flush())
        ASSERT_TRUE(rig.undo.undo());
    for (int edit = 0; edit < NUM_EDITS; ++edit, flush())
        ASSERT_TRUE(rig.undo.redo());
    EXPECT_TRUE(rig.apvts.copyState().isEquivalentTo(last));
}

TEST(HostParameterThreads, AutomationIsSignalledOnTheMessageThreadWithTheLatestValue) {
    ParamRig rig;
    const Heard dirt(*rig.registry->get("dirt")->value);
    const Heard not_automatable(*rig.registry->get("glide_range")->value);
    auto* dirt_param = rig.apvts.getParameter("dirt");
    auto* glide_param = rig.apvts.getParameter("glide_range");

    std::thread([&] {
        const AudioThreadGuard guard;
        glide_param->setValueNotifyingHost(1.0f);
        dirt_param->beginChangeGesture();
        for (const float value01 : {0.25f, 0.5f, 0.75f})
            dirt_param->setValueNotifyingHost(value01);
    }).join();
    // No message has been handled since the changes, so nothing is heard yet. Of 0.25, 0.5 and
    // 0.75 only the last is then signalled.
    EXPECT_THAT(dirt.values, IsEmpty());
    ASSERT_TRUE(pump_until([&] { return !dirt.values.empty(); }));

    std::thread([&] { dirt_param->endChangeGesture(); }).join();
    ASSERT_TRUE(pump_until([&] { return dirt.gestures.size() == 2; }));

    EXPECT_THAT(dirt.values, ElementsAre(0.75f));
    EXPECT_THAT(dirt.gestures, ElementsAre(true, false));
    EXPECT_THAT(not_automatable.values, IsEmpty());
}

TEST(TreeValue, ReadsWhatIsStoredWithinItsRangeAndNeverRewritesIt) {
    constexpr double ENDLESS = std::numeric_limits<double>::infinity();
    // Finite numbers outside 5 to 5000 read as the nearer end, infinities and NaN as the default,
    // 500.
    const std::pair<double, float> cases[] = {{1200.0, 1200.0f}, {1e300, 5000.0f},   {-3.0, 5.0f},
                                              {ENDLESS, 500.0f}, {-ENDLESS, 500.0f}, {std::nan(""), 500.0f}};
    for (const auto& [stored, expected] : cases) {
        SCOPED_TRACE(stored);
        juce::UndoManager undo;
        auto node = make_dyn_param_node("delay_time");
        const PluginParam bound_before(node, &undo, 1);
        EXPECT_EQ(static_cast<double>(node[ids::VALUE]), 500.0);

        // Stored without the undo manager, so that an undo step found below can only come from the
        // parameters.
        node.setProperty(ids::VALUE, stored, nullptr);
        const PluginParam bound_after(node, &undo, 1);
        bound_after.value->set_value01_now(bound_after.get_value01());

        EXPECT_EQ(bound_before.get_value(), expected);
        EXPECT_EQ(bound_after.get_value(), expected);
        EXPECT_THAT(static_cast<double>(node[ids::VALUE]), testing::NanSensitiveDoubleEq(stored));
        EXPECT_FALSE(undo.canUndo());
    }
}

TEST(TreeValue, OnlyTheUsersEditsAreUndoable) {
    juce::UndoManager undo;
    const juce::ValueTree node(ids::MOD);
    ModulationDepthParam depth(node, &undo, "mod_depth");
    const Heard heard(depth);
    EXPECT_EQ(depth.get_value01(), 0.5f);
    EXPECT_EQ(depth.get_default_value01(), 0.5f);
    EXPECT_EQ(depth.get_type_id(), "INVALID");

    // The depth runs from -1 to 1: 0.25 gives 2 * 0.25 - 1 = -0.5.
    depth.set_value01(0.25f);
    EXPECT_EQ(static_cast<double>(node[ids::VALUE]), -0.5);
    EXPECT_FALSE(undo.canUndo());

    depth.set_value01_now(0.75f);
    EXPECT_EQ(depth.get_value(), 0.5f);

    // The signal that the first change posted must not take the receivers back to it.
    const auto heard_so_far = heard.values.size();
    ASSERT_TRUE(pump_until([&] { return heard.values.size() > heard_so_far; }));
    EXPECT_EQ(heard.values.back(), 0.75f);

    // This returns to -0.5, which was set outside the history, and not to the initial 0.
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(depth.get_value(), -0.5f);
    EXPECT_EQ(heard.values.back(), 0.25f);
}

} // namespace
} // namespace zent
