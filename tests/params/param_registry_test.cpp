/*
 * Tests how the registry keeps its parameters in step with the tree, applies modulation to them
 * and lets go of them. Host parameters are found by their id, and those of nodes by the object id
 * stored in the tree, so they come and go with their nodes. Modulation is set up on one side and
 * refreshed on the audio side, for the global value and for each voice separately. A removed
 * object is freed by sweeping the release pool, once a refresh has dropped it.
 */
#include "core/tree_helpers.h"
#include "params/dyn_params.h"
#include "support/audio_thread_guard.h"
#include "support/params/fake_source.h"
#include "support/params/param_rig.h"

#include <gmock/gmock.h>
#include <thread>

namespace zent {
namespace {

struct Registry : testing::Test, ParamRig {
    void remove(const juce::ValueTree& node) { apvts.state.removeChild(node, &undo); }
};

TEST_F(Registry, FollowsNodesThroughAddRemoveAndUndo) {
    const auto delay = make_node_with_dyn_params(ids::DELAY);
    // The delay goes in nested inside the rack, so the registry has to look below the node that
    // was added.
    const auto rack = add(juce::ValueTree(ids::FX_RACK, {}, {delay}));
    const auto other_delay = add(make_node_with_dyn_params(ids::DELAY));

    registry->get_dyn_param(delay, "delay_time")->set_value(5000.0f);
    EXPECT_EQ(registry->get_for_owner(other_delay, "delay_time")->get_value(), 500.0f);
    // A name that the node does not have itself falls back to the host parameter with that id.
    EXPECT_EQ(registry->get_for_owner(delay, "cutoff"), registry->get("cutoff"));
    // A type id is no key, since several nodes can have a parameter of the same type.
    EXPECT_EQ(registry->get("delay_time"), nullptr);
    // The search covers a node's own parameters, not those of nodes nested in it.
    EXPECT_EQ(registry->get_dyn_param(rack, "delay_time"), nullptr);

    const auto key = find_dyn_param_object_id(delay, "delay_time");
    // Without a new transaction the undo below would also take back the two additions.
    undo.beginNewTransaction();
    remove(rack);
    EXPECT_FALSE(registry->contains(key));

    ASSERT_TRUE(undo.undo());
    ASSERT_TRUE(registry->contains(key));
    // The value is stored in the node, so the parameter made again by the undo still has it.
    EXPECT_EQ(registry->get(key)->get_value(), 5000.0f);
}

TEST_F(Registry, ANodeWithAnothersKeyNeitherTakesNorErasesItsParameter) {
    const auto lfo = add(make_node_with_dyn_params(ids::LFO));
    for (const auto& key : {juce::String("cutoff"), find_dyn_param_object_id(lfo, "rate")}) {
        const auto rightful = registry->get(key);
        const auto delay = make_node_with_dyn_params(ids::DELAY);
        // The node claims a key that is already taken, once by a host parameter and once by
        // another node's.
        find_dyn_param(delay, "fb").setProperty(ids::OBJECT_ID, key, nullptr);

        add(delay);
        // The node still gets an "fb" parameter of its own, and removing it must not take the
        // rightful owner's entry along.
        EXPECT_EQ(registry->get_dyn_param(delay, "fb")->desc.id, "fb");
        remove(delay);
        EXPECT_EQ(registry->get(key), rightful);
    }
}

TEST_F(Registry, ResetsOnlyTheHostParameters) {
    const auto amount = registry->get_dyn_param(add(make_node_with_dyn_params(ids::CC)), "amt");
    const auto gain = registry->get("master_gain");
    amount->set_value(0.25f);
    gain->set_value(3.0f);

    registry->reset_host_params_to_default();
    EXPECT_EQ(gain->get_value(), -6.0f);
    EXPECT_EQ(amount->get_value(), 0.25f);
}

TEST_F(Registry, OffsetsMoveAValueAlongItsRange) {
    const auto cutoff = registry->get("cutoff");
    cutoff->set_value(1000.0f);
    const auto source = std::make_shared<FakeSource>(0.5f);

    // Offsets add up on the normalized range, where 1000 is at 0.5. With the source at 0.5, depth
    // 0.5 adds 0.25, and 0.75 on the skewed range is 6525. The depths 0.75 and -0.25 add up to the
    // same offset, and the last two rows are held at the ends of the range.
    const std::tuple<float, float, float> cases[] = {
        {0.5f, 0.0f, 6525.0f}, {-0.5f, 0.0f, 63.06f}, {0.75f, -0.25f, 6525.0f}, {1, 1, 25000.0f}, {-1, -1, 25.0f}};
    for (const auto& [first_depth, second_depth, expected] : cases) {
        modulate(*cutoff, {{source, first_depth}, {source, second_depth}});
        EXPECT_TRUE(cutoff->is_modulated());

        // The guard covers the refresh and the reads, but not modulate(), which is called before
        // it.
        const AudioThreadGuard guard;
        registry->update_modulation();
        registry->update_voice_modulation(3);
        EXPECT_NEAR(cutoff->get_value(), expected, expected * 1e-4f);
        EXPECT_EQ(cutoff->get_value_for_voice(3), cutoff->get_value());
        // The stored value stays as it was, so the modulation can be taken off without a trace.
        EXPECT_EQ(cutoff->get_unmodulated_value(), 1000.0f);
    }

    modulate(*cutoff, {});
    registry->update_modulation();
    registry->update_voice_modulation(3);
    // Clearing the modulation is not enough on its own; the refreshes above bring both offsets
    // back to zero.
    EXPECT_FALSE(cutoff->is_modulated());
    EXPECT_EQ(cutoff->get_value(), 1000.0f);
    EXPECT_EQ(cutoff->get_value_for_voice(3), 1000.0f);
}

TEST_F(Registry, EachVoiceHasItsOwnOffset) {
    const auto dirt = registry->get("dirt");
    const auto source = std::make_shared<FakeSource>(0.25f);
    source->per_voice = 0.125f;
    modulate(*dirt, {{source, 1.0f}});

    // The indices on either side of the valid range have to be ignored and must not write
    // anywhere.
    for (const int voice : {-1, 2, NUM_VOICES})
        registry->tick_voice_modulation(voice, 1);

    // Voice 2 gets 0.25 + 2 * 0.125. Voice 1 and the global value stay at 0 because neither was
    // refreshed.
    EXPECT_EQ(dirt->get_value_for_voice(2), 0.5f);
    for (const int voice : {-1, 1, NUM_VOICES})
        EXPECT_EQ(dirt->get_value_for_voice(voice), 0.0f);
    EXPECT_EQ(dirt->get_value(), 0.0f);
}

TEST(OffsetRefresh, RestartsItsPeriodWithoutCarryingTheOvershoot) {
    // A refresh is due once 512 samples have passed: after 2 blocks of 256, or 6 of 100, since 5
    // make just 500. Carrying over the 88 samples beyond 512 would make the next one due after 5
    // blocks.
    for (const auto& [block_size, period] : {std::pair{256, 2}, {100, 6}, {512, 1}}) {
        ParamRig rig;
        const auto dirt = rig.registry->get("dirt");
        const auto source = std::make_shared<FakeSource>();
        modulate(*dirt, {{source, 1.0f}});

        for (int block = 0; block < 20; ++block) {
            source->level = static_cast<float>(block + 1);
            rig.registry->tick_modulation(block_size);
            rig.registry->tick_voice_modulation(63, block_size);

            // The first block refreshes at once, and the level is the block number plus one. With
            // a period of 6, block 7 still shows the 7 that was set in block 6.
            const auto level_at_last_refresh = static_cast<float>(block - block % period + 1);
            ASSERT_EQ(dirt->offsets.get_global_offset(), level_at_last_refresh) << block_size;
            ASSERT_EQ(dirt->offsets.get_voice_offset(63), level_at_last_refresh) << block_size;
        }
    }
}

/// Adds a source that owns a parameter and modulates it.
std::weak_ptr<FakeSource> add_self_modulating_source(ParamRig& rig, const juce::ValueTree& node) {
    struct OwningSource : FakeSource {
        std::shared_ptr<PluginParam> amount;
    };
    const auto source = std::make_shared<OwningSource>();
    source->amount = rig.registry->get_dyn_param(rig.add(node), "amt");
    // The source owns the parameter and the parameter's modulation owns the source. This circle
    // keeps both alive after the function returns, until something breaks it.
    modulate(*source->amount, {{source, 1.0f}});
    return source;
}

TEST_F(Registry, ASourceThatModulatesItselfIsFreed) {
    const auto node = make_node_with_dyn_params(ids::CC);
    const auto removed = add_self_modulating_source(*this, node);
    const auto remaining = add_self_modulating_source(*this, make_node_with_dyn_params(ids::CC));
    const auto sweep_chains = [&] {
        // One sweep can free an object that was the last to hold another, so a chain takes
        // several.
        for (int i = 0; i < 3; ++i)
            release_pool->sweep();
    };
    // The audio side has to pick up both sources first, or their release from it would not be
    // tested.
    registry->update_modulation();

    remove(node);
    // This refresh makes the audio side drop the removed source; before that a sweep could not
    // free it.
    registry->update_modulation();
    sweep_chains();
    EXPECT_TRUE(removed.expired());
    EXPECT_FALSE(remaining.expired());

    // The other source is still in the tree, so shutting down is what breaks its circle.
    registry->shut_down();
    sweep_chains();
    EXPECT_TRUE(remaining.expired());
}

TEST(RegistryLifetime, ParametersMayBeFreedAfterTheirProcessor) {
    // Holding the shared pool here keeps it alive when the temporary rig below is destroyed.
    const juce::SharedResourcePointer<ReleasePool> pool;
    const std::weak_ptr<PluginParam> cutoff = ParamRig().registry->get("cutoff");
    // The rig is gone, but the pool still holds the parameter until it is swept.
    ASSERT_FALSE(cutoff.expired());
    pool->sweep();
    EXPECT_TRUE(cutoff.expired());
}

TEST(RegistryThreads, RefreshesWithoutTheHeapWhileSourcesComeAndGo) {
    ParamRig rig;
    const auto cutoff = rig.registry->get("cutoff");
    std::atomic<bool> is_done{false};
    std::atomic<int> num_blocks{0};

    std::thread audio([&] {
        const AudioThreadGuard guard;
        while (!is_done) {
            rig.registry->update_modulation();
            rig.registry->update_voice_modulation(5);
            const float value = cutoff->get_value_for_voice(5);
            // The value may come from before or after a change, but it has to be within the range
            // of the cutoff at any moment.
            EXPECT_TRUE(value >= 25.0f && value <= 25000.0f);
            ++num_blocks;
            std::this_thread::yield();
        }
    });

    for (int round = 0; round < 50; ++round) {
        const auto node = make_node_with_dyn_params(ids::LFO);
        // The weak pointer can still be locked because the source and its parameter hold each
        // other. Setting the new modulation also replaces the one from the previous round.
        modulate(*cutoff, {{add_self_modulating_source(rig, node).lock(), -0.5f}});
        cutoff->set_value(100.0f + static_cast<float>(round));
        // Waiting for the block count to move lets the audio thread run between adding the source
        // and removing it.
        for (const int seen = num_blocks; num_blocks == seen;)
            std::this_thread::yield();
        rig.apvts.state.removeChild(node, nullptr);
        // The sweep frees memory while the audio thread keeps refreshing, so nothing it still
        // reads may be freed.
        rig.release_pool->sweep();
    }
    is_done = true;
    // The thread uses the rig and the counters by reference, so it has to end before they are
    // destroyed.
    audio.join();
}

} // namespace
} // namespace zent
