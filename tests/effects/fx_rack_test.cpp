/*
 * Edits an effect strip, renders the rack that plays it, and compares what comes out with what was
 * edited. The fixture only adds readers to the shared rig; its peak sees nothing but the last
 * rendered block, so a test that watches a stretch of time must process and read block by block.
 * The same fixture serves three suites, for edits, rendering and threads, and a derived one
 * damages saved states and loads them again. Edits and rendering take turns on one thread, except
 * in the last test.
 */
#include "params/dyn_params.h"
#include "state/state_bytes.h"
#include "storage/tree_reader.h"
#include "support/audio_thread_guard.h"
#include "support/effects/fx_rig.h"
#include "support/effects/fx_signals.h"
#include "support/messages.h"
#include "vocabulary/state_ids.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace zent {
namespace {

using namespace test;

struct Strip : testing::Test, FxRig {
    juce::String types() const {
        juce::StringArray names;
        for (int i = 0; i < strip->get_num_slots(); ++i)
            names.add(strip->get_slot_info(i).type);
        return names.joinIntoString(" ");
    }

    void add_every_type() {
        for (const auto& type : registry->get_types())
            add(type);
    }

    // Reads the left channel only, and only the block rendered last.
    float peak() const { return peak_of({output->left.data, MAX_BLOCK_SIZE}); }
};

TEST_F(Strip, EachEditIsOneUndoStepMadeUnderTheStateLock) {
    add_every_type();
    EXPECT_EQ(types(), "REVERB CLOUDS SHIMMER DELAY PHASER CHORUS");

    Receiver receiver;
    int changes = 0;
    // Sampled inside the callback, since the lock may be free again once the edit has returned.
    bool was_locked = false;
    strip->_on_change.connect(&receiver, [&] {
        ++changes;
        was_locked = state_lock->count() > 0;
    });

    // Each row is undone before the next, so every edit starts from the same six effects and
    // position 4 is always the Phaser.
    const std::pair<const char*, std::function<void()>> edits[] = {
        {"add fx Delay", [&] { strip->add_fx("DELAY"); }},    {"remove fx Phaser", [&] { strip->remove_fx_at(4); }},
        {"reorder fx", [&] { strip->reorder_fx(2, 0); }},     {"change fx routing", [&] { strip->toggle_chained(0); }},
        {"change fx input", [&] { strip->toggle_input(1); }},
    };
    for (const auto& [name, edit] : edits) {
        SCOPED_TRACE(name);
        // A ValueTree is a handle to shared data, so without a deep copy this one would change
        // along with the edit.
        const auto before = strip->get_tree().createCopy();
        changes = 0;
        edit();
        EXPECT_EQ(changes, 1);
        EXPECT_TRUE(was_locked);
        EXPECT_EQ(undo_manager.getUndoDescription(), name);
        undo_manager.undo();
        EXPECT_TRUE(strip->get_tree().isEquivalentTo(before));
    }

    int aborts = changes = 0;
    strip->_on_order_change_abort.connect(&receiver, [&] { ++aborts; });
    // None of these may change the strip: an unknown type, positions outside 0 to 5, a move onto
    // itself, and a chain from the last slot, which has no next one to feed. Together they
    // announce exactly one aborted reorder.
    strip->add_fx("KAZOO");
    strip->remove_fx_at(6);
    strip->reorder_fx(0, 6);
    strip->reorder_fx(6, 6);
    strip->reorder_fx(1, 1);
    strip->toggle_chained(5);
    strip->toggle_input(-1);
    set(0, "fx_on", 0.0f);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(aborts, 1);
    EXPECT_FALSE(strip->is_fx_on(0));
    EXPECT_TRUE(strip->is_fx_on(1));
    // A position past the end reads as off.
    EXPECT_FALSE(strip->is_fx_on(6));
}

TEST_F(Strip, TheSelectionFollowsAddingAndRemoving) {
    const auto& selected = strip->_selected_fx_uuid;
    add("DELAY");
    add("PHASER");
    // An added effect becomes the selected one, and removing it hands the selection to the one
    // that remains. With an empty strip the selection is a fixed word, not an empty id.
    EXPECT_EQ(selected.get(), strip->get_slot_info(1).object_id);
    strip->remove_fx_at(1);
    EXPECT_EQ(selected.get(), strip->get_slot_info(0).object_id);
    strip->remove_fx_at(0);
    EXPECT_EQ(selected.get(), "NOFX");
}

TEST_F(Strip, RoutingStaysWithThePositionAndIsChainedWhenMissing) {
    add("DELAY");
    add("PHASER");
    add("CHORUS");
    strip->toggle_chained(0);
    strip->toggle_input(1);
    strip->reorder_fx(0, 2);
    strip->get_tree().removeProperty("CHAINED_1", nullptr);
    EXPECT_EQ(types(), "PHASER CHORUS DELAY");

    // The switches stay while the effects move. Position 0 was unchained and still reads bus 0,
    // now for PHASER. Position 1 was toggled to bus 1 and, having lost its CHAINED_1, counts as
    // chained. Position 2 is therefore fed by the slot before it, which reads as -1, and as the
    // last slot it is not chained itself.
    const std::pair<int, bool> routing[] = {{0, false}, {1, true}, {-1, false}};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(std::pair(strip->get_slot_info(i).input, strip->get_slot_info(i).chained), routing[i]);
}

// A damaged patch can store any number there, and JUCE's own cast of one beyond an int is undefined.
TEST_F(Strip, AStoredInputBeyondTheBusesTakesTheNearestOne) {
    add("DELAY");
    for (const auto& [stored, bus] : {std::pair{1e300, FxSlotInfo::BUS_2}, {-INFINITY, FxSlotInfo::BUS_1}}) {
        // Written straight into the tree, as a damaged patch would bring it; the clamping has to
        // happen when the slot is read.
        strip->get_tree().setProperty("INP_IDX_0", stored, nullptr);
        EXPECT_EQ(strip->get_slot_info(0).input, bus) << stored;
    }
}

/// Loads of damaged strips, with an editor open.
struct StripLoad : Strip, Receiver {
    StripLoad() {
        editor_open = true;
        // Each message replaces the one before, so shown holds the latest text only.
        user_message._on_message.connect(this, [this](const UserMessage::Msg& message) { shown = message.text; });
    }

    /// Each effect, its bus where it has one, and ">" where it feeds the next: "DELAY(1) CHORUS(2)> REVERB".
    juce::String routing() const {
        juce::StringArray slots;
        for (int i = 0; i < strip->get_num_slots(); ++i) {
            const auto slot = strip->get_slot_info(i);
            // Buses count from 0 in the slot and from 1 in the text, so BUS_2 appears as (2).
            slots.add(slot.type +
                      (slot.input == FxSlotInfo::PREVIOUS_FX ? "" : "(" + juce::String(slot.input + 1) + ")") +
                      (slot.chained ? ">" : ""));
        }
        return slots.joinIntoString(" ");
    }

    /// Saves, and loads that again with the effects at these positions of a kind that no version knows.
    void load_with_unknown(const std::vector<int>& positions) {
        const auto saved = read_tree(save());
        // Stored as saved, so that only what the load leaves out can mark it unsaved.
        saved.getChildWithName(ids::PARTS).setProperty(ids::DIRTY, false, nullptr);
        // Both trees are handles to the same data, so what changes in rack is already changed in
        // saved.
        auto rack = saved.getChildWithName(ids::PARTS).getChildWithName(ids::FX_RACK);
        for (const int position : positions) {
            // The type of a ValueTree cannot be changed, so a new tree takes over the properties
            // and children and goes in at the same position. The routing, which belongs to the
            // position, thus stays as it was saved.
            juce::ValueTree unknown("FLANGER");
            unknown.copyPropertiesAndChildrenFrom(rack.getChild(position), nullptr);
            rack.removeChild(position, nullptr);
            rack.addChild(unknown, position, nullptr);
        }
        // Cleared before the load, so that a load without a message leaves it empty.
        shown.clear();
        load(state_to_bytes(saved, false));
        // Gives whatever the load has posted to the message thread time to arrive before the
        // caller reads shown.
        pump_messages();
    }

    juce::String shown;
};

TEST_F(StripLoad, AnUnknownEffectIsLeftOutAndTheOthersKeepTheirOrderAndRouting) {
    for (const auto* type : {"DELAY", "PHASER", "CHORUS", "REVERB"})
        add(type);
    strip->set_chained(0, false, nullptr);
    strip->set_input_index(1, FxSlotInfo::BUS_2, nullptr);
    const juce::String stored = "DELAY(1) PHASER(2)> CHORUS> REVERB";
    ASSERT_EQ(routing(), stored);

    // A gap closes as if the effect passed its input straight on.
    // Vectors, not initializer lists: the array behind a list that is copied into a pair ends with the statement.
    const std::pair<std::vector<int>, juce::String> cases[] = {
        {{0}, "PHASER(2)> CHORUS> REVERB"},  {{1}, "DELAY(1) CHORUS(2)> REVERB"}, {{2}, "DELAY(1) PHASER(2)> REVERB"},
        {{3}, "DELAY(1) PHASER(2)> CHORUS"}, {{1, 2}, "DELAY(1) REVERB(2)"},      {{0, 3}, "PHASER(2)> CHORUS"},
    };
    // With position 1 left out, CHORUS loses PHASER, which fed it, and takes over its bus 2. With
    // 1 and 2 left out, that bus passes on to REVERB. With 3 left out, CHORUS becomes the last
    // slot and feeds nothing.
    for (const auto& [positions, expected] : cases) {
        SCOPED_TRACE(expected);
        load_with_unknown(positions);
        EXPECT_EQ(routing(), expected);
        // Each kind is named once, however many of it were left out.
        EXPECT_EQ(shown, "Loaded without the unknown effect \"FLANGER\"");
        EXPECT_TRUE(state.is_dirty());

        // One undo takes back the whole load, so the next case starts from the stored strip again.
        undo_manager.undo();
        EXPECT_EQ(routing(), stored);
    }
}

TEST_F(StripLoad, ALoadKeepsTheFirstSixEffectsWithTheirRoutingAndSaysSo) {
    add_every_type();
    strip->set_chained(2, false, nullptr);
    strip->set_input_index(3, FxSlotInfo::BUS_2, nullptr);
    // Stored as saved, so that only what the load leaves out can mark it unsaved.
    state.set_dirty(false);
    const auto six = save();
    const juce::String routing_of_six = "REVERB(1)> CLOUDS> SHIMMER DELAY(2)> PHASER> CHORUS";
    ASSERT_EQ(routing(), routing_of_six);

    // Only a damaged or hand-made state has more: the editor adds no seventh.
    add("DELAY");
    add("CHORUS");
    strip->set_chained(6, false, nullptr);
    strip->set_input_index(7, FxSlotInfo::BUS_2, nullptr);
    const auto routing_of_eight = routing();
    // CHORUS in sixth place now has a slot after it and shows as chained. The chain is cut after
    // the seventh, so the eighth reads its own bus 2.
    ASSERT_EQ(routing_of_eight, routing_of_six + "> DELAY CHORUS(2)");
    // No position is replaced here; this is a plain save and load of all eight.
    load_with_unknown({});
    EXPECT_EQ(routing(), routing_of_six);
    EXPECT_EQ(shown,
              juce::String("Loaded without the effect \"DELAY\" past the sixth, the effect \"CHORUS\" past the sixth"));
    EXPECT_TRUE(state.is_dirty());

    // One undo brings back all eight, each with the routing it had.
    undo_manager.undo();
    EXPECT_EQ(routing(), routing_of_eight);

    shown.clear();
    // The state of six goes in whole, so this load must neither show a message nor mark anything
    // unsaved.
    load(six);
    pump_messages();
    EXPECT_EQ(routing(), routing_of_six);
    EXPECT_EQ(shown, "");
    EXPECT_FALSE(state.is_dirty());
}

using Rack = Strip;

TEST_F(Rack, RoutesTheBusesThroughTheSlots) {
    // With levels of 1 and 100 the peak alone tells which buses were added up.
    fill(*bus_1, 1.0f);
    fill(*bus_2, 100.0f);
    process();
    EXPECT_EQ(peak(), 1.0f) << "empty";

    // Fully dry at 0 dB, each slot passes its input unchanged and works as a plain gain.
    add("CHORUS", {{"fx_dry_wet", 0.0f}, {"fx_gain_db", 0.0f}});
    add("CHORUS", {{"fx_dry_wet", 0.0f}, {"fx_gain_db", 0.0f}});
    // Unchained slots add up: bus 1 at full level and bus 2 at -20 dB give 1 + 100 * 0.1 = 11. A
    // chained second slot ignores its own input, so bus 2 through both gives 100 * 0.1 = 10
    // although input_1 names bus 1. Inputs below the range read bus 1, and those above it bus 2.
    const struct {
        bool chained;
        int input_0, input_1;
        float second_gain_db, expected;
        bool uses_bus_1, uses_bus_2;
    } cases[] = {
        {false, -1, -1, 0, 2, true, false}, {true, -1, 1, -20, 0.1f, true, false}, {true, 1, 0, -20, 10, false, true},
        {false, 0, 1, -20, 11, true, true}, {false, 1, 1, 0, 200, false, true},    {false, -7, -7, 0, 2, true, false},
        {false, 9, 9, 0, 200, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        strip->set_chained(0, c.chained, nullptr);
        strip->set_input_index(0, c.input_0, nullptr);
        strip->set_input_index(1, c.input_1, nullptr);
        set(1, "fx_gain_db", c.second_gain_db);
        // Three blocks are 768 samples, and peak reads only the last 256 of them, by when the new
        // gain has settled.
        process(3);
        EXPECT_NEAR(peak(), c.expected, c.expected * 1e-4f);
        EXPECT_EQ(strip->is_bus_used(0), c.uses_bus_1);
        EXPECT_EQ(strip->is_bus_used(1), c.uses_bus_2);
    }

    rack.bypassed = true;
    // The last case used bus 2 alone, yet the bypass passes bus 1.
    process();
    EXPECT_EQ(peak(), 1.0f);
}

TEST_F(Rack, ASlotOfAnUnknownTypePassesItsInputOn) {
    // Appended to the tree directly, because add_fx refuses a type it does not know.
    strip->get_tree().appendChild(juce::ValueTree("KAZOO"), nullptr);
    fill(*bus_1, 0.5f);
    process(3);
    EXPECT_EQ(peak(), 0.5f);
}

TEST_F(Rack, EveryParameterReachesItsEffect) {
    const auto render = [](const juce::String& type, const juce::String& moved) {
        // A new rig for each render, so that no tail or setting of an earlier one can make a
        // difference.
        FxRig rig;
        rig.rack.set_sample_rate(22050.0);
        rig.add(type);
        if (moved.isNotEmpty()) {
            const auto param = rig.params->get_dyn_param(rig.strip->get_fx_tree(0), moved);
            // Moves the parameter at least a quarter of its range from its default: 0.5 goes to
            // 0.2, and 0 goes to 0.8.
            param->set_value(param->value->from01(param->get_value01() > 0.45f ? 0.2f : 0.8f));
        }
        fill_with_noise(*rig.bus_1);
        rig.process(100);
        // The samples are copied because the rig and its buffers end with this call.
        const auto copy = [](const ChannelBuffer& channel) {
            return std::vector(channel.data, channel.data + channel.size);
        };
        return std::pair(copy(rig.output->left), copy(rig.output->right));
    };
    for (const auto& type : registry->get_types()) {
        const auto at_defaults = render(type, {});
        for (const auto& id : dyn_param_ids(type))
            EXPECT_FALSE(render(type, id) == at_defaults) << type << " " << id;
    }
}

TEST_F(Rack, TwoDelaysAreIndependentEvenUnderOneObjectId) {
    for (const float ms : {10.0f, 15.0f})
        add("DELAY", {{"fx_dry_wet", 1.0f}, {"delay_pp", 0.0f}, {"delay_time", ms}});
    // From here both delays carry the same id, so a rack that told its effects apart by id alone
    // would confuse their lines.
    strip->get_fx_tree(1).setProperty(ids::OBJECT_ID, strip->get_slot_info(0).object_id, nullptr);
    // Two silent blocks come first, so that the fades of the new slots are over before the
    // impulse.
    process(2);
    bus_1->left[0] = 1.0f;
    process();
    bus_1->left[0] = 0.0f;
    // The last of these blocks covers samples 1024 to 1279 after the impulse. The two delays in
    // series put the echo at 481 + 721 = 1202, which is inside it.
    process(4);
    // The filters add a fraction of a sample each.
    EXPECT_NEAR(4 * MAX_BLOCK_SIZE + peak_index({output->left.data, MAX_BLOCK_SIZE}), 481 + 721, 1);
}

TEST_F(Rack, ATailSurvivesEditsButNotAReset) {
    add("REVERB");
    add("CHORUS", {{"fx_dry_wet", 0.0f}});
    fill_with_noise(*bus_1);
    process(20);
    fill(*bus_1, 0.0f);
    // Moving the reverb and adding a slot must keep the running effect; one built anew would have
    // lost its tail.
    strip->reorder_fx(0, 1);
    add("CHORUS", {{"fx_dry_wet", 0.0f}});
    process(20);
    EXPECT_GT(peak(), 0.01f);

    rack.reset();
    // An edit falls between the reset and the next block, and the reset must still take place.
    strip->reorder_fx(1, 2);
    process();
    EXPECT_EQ(peak(), 0.0f);
}

TEST_F(Rack, OnlyTheDelaySlotStaysAwakeAndEverySlotFlushesItsTail) {
    add_every_type();
    for (int position = 0; position < strip->get_num_slots(); ++position) {
        const auto tree = strip->get_fx_tree(position);
        SCOPED_TRACE(tree.getType().toString());
        const auto holder = registry->create_holder(tree, *params, playhead);
        // An echo can be due five seconds ahead, and a delay put to sleep after two silent seconds
        // would never play it.
        const bool is_delay = tree.hasType(ids::DELAY);
        EXPECT_EQ(holder->params->sleep_on, !is_delay);
        EXPECT_EQ(holder->params->sleep_seconds, 2.0);
        EXPECT_TRUE(holder->params->flush_on);
        EXPECT_EQ(holder->params->flush_threshold, 1e-7f);
    }
}

// The filters in the delay's loop round its last traces into a faint cycle of about 1e-11 that never dies out.
TEST_F(Rack, ADelayWithFeedbackEndsInExactSilence) {
    add("DELAY", {{"fx_dry_wet", 1.0f}, {"fb", 0.5f}, {"delay_time", 100.0f}});
    fill_with_noise(*bus_1);
    process(10);
    fill(*bus_1, 0.0f);
    constexpr int BLOCKS_PER_SECOND = 48000 / MAX_BLOCK_SIZE;
    // The level halves every 100 ms and is below 1e-7 after about 24 passes, or 2.4 seconds, so
    // five seconds leave ample room.
    process(5 * BLOCKS_PER_SECOND);
    // Nearly a second is ten times round the loop, so a cycle that still ran could not hide
    // between two blocks.
    for (int block = 0; block < BLOCKS_PER_SECOND; ++block) {
        process();
        ASSERT_EQ(peak(), 0.0f) << block;
    }
}

// Five seconds of exact silence lie between the longest echoes, longer than any slot waits before it sleeps; the
// flush zeroes only samples, never the loop.
TEST_F(Rack, TheLongestDelaysEchoesComeThroughTheSilenceBetweenThem) {
    add("DELAY", {{"fx_dry_wet", 1.0f}, {"fb", 0.9f}, {"delay_time", 5000.0f}, {"delay_pp", 0.0f}});
    // Integer division gives 187, so one of these seconds is 47872 samples, slightly less than a
    // real one.
    constexpr int BLOCKS_PER_SECOND = 48000 / MAX_BLOCK_SIZE;
    fill(*bus_1, 0.0f);
    process(BLOCKS_PER_SECOND);
    fill_with_noise(*bus_1);
    process();
    fill(*bus_1, 0.0f);

    // Each echo is due 5 s after the one before; the first half second of every window is quiet.
    constexpr int NUM_ECHOES = 6;
    const auto window_peak = [&](int num_blocks) {
        float window = 0.0f;
        for (int block = 0; block < num_blocks; ++block) {
            process();
            window = std::max(window, peak());
        }
        return window;
    };
    // This ends 841 blocks after the burst, about half a second before the first echo is due.
    EXPECT_EQ(window_peak(BLOCKS_PER_SECOND * 9 / 2), 0.0f);
    // One round is 187 + 748 = 935 blocks, some 640 samples less than 5 s, so each echo lands that
    // much later in its window. Over six echoes this adds up to about 3200 samples, far less than
    // the window has left.
    for (int echo = 1; echo <= NUM_ECHOES; ++echo) {
        EXPECT_GT(window_peak(BLOCKS_PER_SECOND), 0.2f * std::pow(0.9f, static_cast<float>(echo))) << echo;
        EXPECT_LT(window_peak(BLOCKS_PER_SECOND * 4), 1e-2f) << "after echo " << echo;
    }
}

TEST_F(Rack, TheAudioThreadNeverUsesTheHeap) {
    const auto guarded_process = [this] {
        // The guard covers the rendering alone; edits and parameter changes stay outside it and
        // may allocate.
        const AudioThreadGuard guard;
        process(2);
    };
    fill_with_noise(*bus_1);
    add_every_type();
    guarded_process();

    for (const float value01 : {1.0f, 0.0f, 0.6f}) {
        for (int position = 0; position < strip->get_num_slots(); ++position)
            for (const auto& node : strip->get_fx_tree(position)) {
                // Each child of an effect's tree is one parameter, found by its own object id.
                const auto param = params->get(node[ids::OBJECT_ID]);
                param->set_value(param->value->from01(value01));
            }
        guarded_process();
    }

    rack.reset();
    guarded_process();

    while (strip->get_num_slots() > 0) {
        strip->remove_fx_at(0);
        // The sweep also stays outside the guard, and the block after it is the first one rendered
        // without the removed slot.
        release_pool->sweep();
        guarded_process();
    }
}

using RackThreads = Strip;

TEST_F(RackThreads, TheStripCanBeEditedDuringRenderingAndRateChanges) {
    add_every_type();
    fill_with_noise(*bus_1);
    std::atomic<int> blocks = 0;
    // Declared after blocks, so it is destroyed first: its destructor asks the loop to stop and
    // joins it while the counter still exists.
    const std::jthread host([&](std::stop_token stop) {
        while (!stop.stop_requested()) {
            // True once in a hundred blocks, with the rates taking turns: 22050 Hz at block 10,
            // 32000 Hz at block 110.
            if (blocks % 100 == 10)
                rack.set_sample_rate(blocks % 200 == 10 ? 22050.0 : 32000.0);
            process();
            EXPECT_TRUE(std::isfinite(peak()));
            ++blocks;
        }
    });

    // The fixed seed repeats the same edits in every run, though not their timing against the
    // other thread.
    juce::Random random(1);
    for (int edit = 0; edit < 20; ++edit) {
        // One effect leaves and one comes in, so the strip is back at six and every position from
        // 0 to 5 is valid for the edits below.
        strip->remove_fx_at(random.nextInt(6));
        strip->add_fx(registry->get_types()[random.nextInt(6)]);
        strip->reorder_fx(5, random.nextInt(6));
        strip->toggle_chained(random.nextInt(6));
        set(random.nextInt(6), "fx_gain_db", -10.0f);
        rack.reset();
        release_pool->sweep();
        // The first block counted may have begun before the edits, but the second began after
        // them, so each round of edits is rendered at least once.
        for (const int seen = blocks; blocks < seen + 2;)
            std::this_thread::yield();
    }
}

} // namespace
} // namespace zent
