/*
 * Runs modulation state end to end through edits, undo, saving and loading, and checks both the
 * trees and the offsets that a voice hears. The strip's tree is the model, and the provider's
 * running sources have to mirror it, which slots() verifies while listing the types. A note sets
 * the sources' values, which are scaled by their depths and summed into a destination's offsets,
 * where heard_offset() reads them. Loads are undo steps like edits, so several tests step back and
 * forth across them. Removed objects are freed by a pool, after rendering has let go of them.
 */
#include "modulation/lfo_shapes.h"
#include "modulation/linear_curve_data.h"
#include "support/messages.h"
#include "support/modulation/modulation_rig.h"
#include "vocabulary/state_ids.h"

#include <gtest/gtest.h>

namespace zent {
namespace {

juce::ValueTree part_of(const juce::ValueTree& state, const juce::Identifier& type) {
    return state.getChildWithName(ids::PARTS).getChildWithName(type);
}

struct ModulationState : testing::Test, ModulationRig {
    /// The types in the strip, having checked that exactly its sources are running.
    juce::String slots() {
        juce::StringArray names;
        for (const auto& tree : strip.get_tree()) {
            names.add(tree.getType().toString());
            EXPECT_NE(provider->find_mod_src(get_object_id(tree)), nullptr);
        }
        // The lookups above catch a tree without a source; equal counts catch a source that still
        // runs without a tree.
        EXPECT_EQ(static_cast<int>(provider->get_sources().size()), names.size());
        return names.joinIntoString(",");
    }

    /// Voice 0's offset of a destination once a full-velocity note has started.
    float heard_offset(const juce::String& destination) {
        note_on(0);
        return params->get(destination)->offsets.get_voice_offset(0);
    }

    /// Lets the audio side drop what it has, and the pool free it.
    void settle() {
        render(1024);
        // Freeing one object can release the last hold on another, which then has to wait for a
        // later sweep.
        pool->sweep();
        pool->sweep();
        pool->sweep();
    }
};

TEST_F(ModulationState, StripSelectionAndProviderStayInStep) {
    // None of these may leave an undo step: an unknown type, a tree that is not in the strip, and
    // a move to slot 1 while the main envelope is alone.
    EXPECT_FALSE(strip.add_mod_src("THEREMIN").isValid());
    strip.remove_mod_src(types->make_default_tree("LFO"));
    strip.reorder_mod_src(0, 1);
    EXPECT_FALSE(undo_manager.canUndo());

    const auto lfo = add("LFO");
    const auto wheel = add("PB WHEEL");
    EXPECT_EQ(undo_manager.getUndoDescription(), "add mod PB WHEEL");
    strip.reorder_mod_src(2, 1);
    EXPECT_EQ(slots(), "MAIN_ADSR,PB WHEEL,LFO");
    // The selection is kept by uuid, so it stays with the wheel when the wheel moves from slot 2
    // to slot 1.
    EXPECT_EQ(strip._selected_mod_src_uuid.get(), wheel->uuid);

    strip.remove_mod_src(wheel.tree);
    EXPECT_EQ(slots(), "MAIN_ADSR,LFO");
    // Removing the selected source passes the selection to one that still exists.
    EXPECT_EQ(strip._selected_mod_src_uuid.get(), lfo->uuid);

    // The removal, the move and the two additions are separate undo steps, so four undos retrace
    // them in reverse order.
    for (const auto* expected : {"MAIN_ADSR,PB WHEEL,LFO", "MAIN_ADSR,LFO,PB WHEEL", "MAIN_ADSR,LFO", "MAIN_ADSR"}) {
        undo_manager.undo();
        EXPECT_EQ(slots(), expected);
    }
    while (undo_manager.redo()) {
    }
    EXPECT_EQ(slots(), "MAIN_ADSR,LFO");
}

TEST_F(ModulationState, EveryLoadEndsWithAMainEnvelopeAndUndoesExactly) {
    add("LIFT");
    const auto before = strip.get_tree().createCopy();
    // Pairs of damage to the saved strip and the slots expected after loading it: no strip at all,
    // no main envelope, an unknown type, a different order, a parameter without its id, and an
    // envelope without parameters. A missing main envelope comes back in front, but one that is
    // merely in another slot stays there.
    const std::pair<void (*)(juce::ValueTree), const char*> damages[] = {
        {[](juce::ValueTree tree) { tree.getParent().removeChild(tree, nullptr); }, "MAIN_ADSR"},
        {[](juce::ValueTree tree) { tree.removeChild(0, nullptr); }, "MAIN_ADSR,LIFT"},
        {[](juce::ValueTree tree) { tree.addChild(juce::ValueTree("THEREMIN"), 1, nullptr); }, "MAIN_ADSR,LIFT"},
        {[](juce::ValueTree tree) { tree.moveChild(0, 1, nullptr); }, "LIFT,MAIN_ADSR"},
        {[](juce::ValueTree tree) { tree.getChild(0).getChild(0).removeProperty(ids::OBJECT_ID, nullptr); },
         "MAIN_ADSR,LIFT"},
        {[](juce::ValueTree tree) { tree.getChild(0).removeAllChildren(nullptr); }, "MAIN_ADSR,LIFT"},
    };
    for (const auto& [damage, expected] : damages) {
        const auto saved = save_tree();
        damage(part_of(saved, ids::MOD_STRIP));
        load_tree(saved);
        EXPECT_EQ(slots(), expected);
        note_on(0);
        render(256);
        // A main envelope that is listed but not connected to the voice would leave this at zero.
        EXPECT_GT(voices[0].amp_env.output, 0.0);

        // The damage bypassed the undo manager, so a single undo takes back the load alone. The
        // next round relies on this to start from the same strip.
        undo_manager.undo();
        EXPECT_TRUE(strip.get_tree().isEquivalentTo(before));
        EXPECT_EQ(slots(), "MAIN_ADSR,LIFT");
    }
}

TEST_F(ModulationState, EveryTypeMovesADestinationAndSurvivesSaveAndLoad) {
    ASSERT_EQ(types->get_types().joinIntoString(","),
              "MAIN_ADSR,PRESSURE,SLIDE,STRIKE,LIFT,GLIDE,PB WHEEL,KEYTRACK,CC,ADSR,LFO,STEPS,RANDOM");
    const auto initial = save_tree();
    // This reference is held across all the loads below, so the parameter object itself has to
    // survive them.
    const auto& offsets = params->get("out_1")->offsets;
    const auto play = [&] {
        note_on(0);
        render(3000);
        return std::pair{offsets.get_voice_offset(0), offsets.get_global_offset()};
    };

    for (const auto& type : types->get_types()) {
        SCOPED_TRACE(type);
        auto source = add(type);
        // A curve that is flat at 0.75 gives a source the same output for whatever input it has.
        // Sources whose controller is never touched here therefore still move the destination.
        const auto flat = LinearCurveData::identity().add_point(0.0f, 0.75f).curve.add_point(1.0f, 0.75f).curve;
        if (source.tree.hasProperty(ids::LINEAR_CURVE))
            source.tree.setProperty(ids::LINEAR_CURVE, flat.to_var(), nullptr);
        if (source.tree.hasProperty(ids::LFO_TABLE))
            source.tree.setProperty(ids::LFO_TABLE, lfo_table_to_var(make_lfo_shape_table(3)), nullptr);
        // A type takes the settings it has and skips the others, so one list serves them all.
        for (const auto& [name, value] :
             Settings{{"amt", 0.5f}, {"step_3", 1.0f}, {"pulsed", 1.0f}, {"A", 0.001f}, {"S", 1.0f}})
            if (const auto found = param(source, name))
                found->set_value(value);
        mods->add_modulation(source->uuid, "out_1", 0.5f);
        const auto saved = save_tree();

        play();
        const auto before = play();
        EXPECT_GT(std::abs(before.first), 0.1f);
        // Voice 0 is the only one playing, so the global offset has to equal its offset exactly.
        EXPECT_EQ(before.second, before.first);

        load_tree(initial);
        // Without this check of the empty state, an offset left over from before could pass for
        // one restored by the next load.
        EXPECT_EQ(play(), std::pair(0.0f, 0.0f));
        load_tree(saved);
        EXPECT_EQ(play(), before);
        load_tree(initial);
    }
}

TEST_F(ModulationState, ModulationsAddUpAndFollowTheirDepth) {
    const auto first = add("STRIKE")->uuid;
    const auto second = add("STRIKE")->uuid;
    mods->add_modulation(first, "out_1", 0.25f);
    mods->add_modulation(second, "out_1", 0.5f);
    // At full velocity both sources give 1, so the offset is the sum of the depths: 0.25 + 0.5.
    EXPECT_EQ(heard_offset("out_1"), 0.75f);

    mods->get_modulation(second, "out_1")->depth->set_value01_now(0.0f);
    // A normalized depth of 0 is the lower end of a bipolar range, -1, so the sum becomes 0.25 - 1
    // = -0.75.
    EXPECT_EQ(heard_offset("out_1"), -0.75f);

    mods->remove_modulation(second, "out_1");
    EXPECT_EQ(heard_offset("out_1"), 0.25f);
    EXPECT_TRUE(mods->get_modulations_of_src(second).isEmpty());
    EXPECT_EQ(mods->get_modulations_of_src(first).getFirst().dest_label, params->get("out_1")->desc.label);
}

TEST_F(ModulationState, OfTwoNodesForOnePairTheLastRemainingCounts) {
    const auto strike = add("STRIKE")->uuid;
    mods->add_modulation(strike, "out_1", 0.25f);
    mods->add_modulation(strike, "out_1", 0.5f);
    mods->remove_modulation(strike, "out_1");
    // Two nodes for one pair do not add up to 0.75. The removal takes the earlier node and leaves
    // the one with 0.5.
    EXPECT_EQ(heard_offset("out_1"), 0.5f);
    undo_manager.undo();
    // The node with 0.25 is back, but in its old place before the other, so the later one still
    // decides.
    EXPECT_EQ(heard_offset("out_1"), 0.5f);
    undo_manager.undo();
    EXPECT_EQ(heard_offset("out_1"), 0.25f);
    EXPECT_TRUE(mods->has_modulation(strike, "out_1"));
}

TEST_F(ModulationState, ARemovedSourceTakesItsModulationsAlongInOneUndoStep) {
    const auto removed = add("STRIKE");
    mods->add_modulation(removed->uuid, "out_1", 1.0f);
    mods->add_modulation(add("STRIKE")->uuid, find_dyn_param_object_id(removed.tree, "amt"), -0.5f);
    // The second source acts on the amount of the first, which in turn acts on out_1. The first
    // note lets the changed amount settle, and the second one reads the result.
    const auto settled_offset = [&] {
        heard_offset("out_1");
        return heard_offset("out_1");
    };
    // The amount drops from 1 to 0.5 through the second source, and the depth to out_1 is 1.
    EXPECT_EQ(settled_offset(), 0.5f);

    strip.remove_mod_src(removed.tree);
    // Both modulations go: the one from the removed source and the one that targets its amount.
    EXPECT_EQ(mods->get_tree().getNumChildren(), 0);
    EXPECT_EQ(settled_offset(), 0.0f);
    undo_manager.undo();
    EXPECT_EQ(settled_offset(), 0.5f);
}

TEST_F(ModulationState, UndoAndRedoOfALoadBringItsModulationsBackAudibly) {
    const auto strike = add("STRIKE")->uuid;
    mods->add_modulation(strike, "out_1", 0.25f);
    const auto saved = save();
    mods->add_modulation(add("STRIKE")->uuid, "out_1", 0.5f);

    load(saved);
    EXPECT_EQ(heard_offset("out_1"), 0.25f);
    undo_manager.undo();
    // Undoing the load has to reconnect both sources, for 0.25 + 0.5, and not merely restore their
    // trees.
    EXPECT_EQ(heard_offset("out_1"), 0.75f);
    undo_manager.redo();
    EXPECT_EQ(heard_offset("out_1"), 0.25f);
}

TEST_F(ModulationState, ALoadDropsUnknownDestinationsAndKeepsUnknownSources) {
    mods->add_modulation(add("STRIKE")->uuid, "nowhere", 1.0f);
    mods->add_modulation("nobody", "out_1", 1.0f);
    load(save());
    // The modulation to "nowhere" is dropped. The one from "nobody" stays in the tree, though it
    // has no source to move out_1.
    EXPECT_EQ(mods->get_tree().getNumChildren(), 1);
    EXPECT_TRUE(mods->has_modulation("nobody", "out_1"));
    EXPECT_EQ(heard_offset("out_1"), 0.0f);
}

TEST_F(ModulationState, ALoadLeavesOutOnlyAnUnknownSourceAndTheModulationsFromIt) {
    const auto lfo = add("LFO");
    const auto strike = add("STRIKE");
    const auto lfo_amount = find_dyn_param_object_id(lfo.tree, "amt");
    mods->add_modulation(lfo->uuid, "out_1", 0.25f);
    mods->add_modulation(strike->uuid, lfo_amount, 0.5f);
    mods->add_modulation(strike->uuid, "out_1", 0.5f);
    mods->add_modulation("nobody", "out_2", 1.0f);

    // The LFO turns into a kind that no version knows, with all that it had.
    const auto saved = save_tree();
    // Stored as saved, so that only what the load leaves out can mark it unsaved.
    saved.getChildWithName(ids::PARTS).setProperty(ids::DIRTY, false, nullptr);
    auto sources = part_of(saved, ids::MOD_STRIP);
    // A ValueTree's type is fixed when it is made, so the node is replaced by a copy under another
    // type. The copy keeps the ids, so the saved modulations still refer to it.
    juce::ValueTree unknown("THEREMIN");
    unknown.copyPropertiesAndChildrenFrom(sources.getChild(1), nullptr);
    sources.removeChild(1, nullptr);
    sources.addChild(unknown, 1, nullptr);

    Receiver receiver;
    juce::String shown;
    user_message._on_message.connect(&receiver, [&](const UserMessage::Msg& message) { shown = message.text; });
    editor_open = true;
    load_tree(saved);
    pump_messages();

    EXPECT_EQ(slots(), "MAIN_ADSR,STRIKE");
    EXPECT_FALSE(mods->has_modulation(lfo->uuid, "out_1"));
    // Its destination was a parameter of the source that was left out, so this modulation has
    // nothing to act on.
    EXPECT_FALSE(mods->has_modulation(strike->uuid, lfo_amount));
    EXPECT_TRUE(mods->has_modulation(strike->uuid, "out_1"));
    EXPECT_TRUE(mods->has_modulation("nobody", "out_2"));
    EXPECT_EQ(mods->get_tree().getNumChildren(), 2);
    // Of the two modulations to out_1, the one from STRIKE with depth 0.5 is left.
    EXPECT_EQ(heard_offset("out_1"), 0.5f);
    EXPECT_EQ(shown, juce::String("Loaded without the unknown source \"THEREMIN\""));
    EXPECT_TRUE(state.is_dirty());
}

TEST_F(ModulationState, SourcesThatModulateThemselvesAreFreed) {
    // The source modulates a parameter of its own, so the two can keep each other alive. The weak
    // pointer that is returned adds no owner, and the rendering lets the audio side take hold of
    // the source first.
    const auto add_self_modulating = [](ModulationRig& rig) {
        const auto lfo = rig.add("LFO");
        rig.mods->add_modulation(lfo->uuid, find_dyn_param_object_id(lfo.tree, "amt"), 0.5f);
        rig.render(1024);
        return std::weak_ptr(lfo.running);
    };
    const auto initial = save();

    auto lfo = add_self_modulating(*this);
    // Child 0 is the main envelope, so the LFO just added is child 1.
    strip.remove_mod_src(strip.get_tree().getChild(1));
    settle();
    EXPECT_TRUE(lfo.expired()) << "after its removal";

    lfo = add_self_modulating(*this);
    load(initial);
    settle();
    EXPECT_TRUE(lfo.expired()) << "after a load";

    // The temporary rig is destroyed at the end of this statement. The sweeps of this fixture
    // still have to free its source, which works because instances share the pool.
    lfo = add_self_modulating(*std::make_unique<ModulationRig>());
    settle();
    EXPECT_TRUE(lfo.expired()) << "after its instance";
}

TEST_F(ModulationState, ARateChangeReachesASourceThatHasNotRenderedYet) {
    const auto lfo = add("LFO", {{"per_voice", 0.0f}});
    provider->set_sample_rate(96000.0);
    // At 96 kHz, 12000 samples last 0.125 s. An LFO still running at 48 kHz would count them as
    // 0.25 s and be twice as far through its cycle.
    render(12000);
    EXPECT_NEAR(lfo->global_value(), 1.0f, 1e-3);
    EXPECT_EQ(provider->sample_counter, 12000);
}

} // namespace
} // namespace zent
