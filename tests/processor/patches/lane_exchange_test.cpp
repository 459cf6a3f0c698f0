/*
 * Copies timbres, envelopes and whole lanes from a saved patch or from the instance itself, as
 * drag and drop does, and checks the result and its undo step. The fixture saves a patch with a
 * distinctive lane 2, then gives the live instance other contents, so copied records can be told
 * from those already there. The extractor only reads the file, while the exchange writes to the
 * lanes and reports errors through a callback. Tests compare with a snapshot taken after the
 * fixture's last edit. The closing test covers the payloads alone.
 */
#include "lanes/lane_src_state_manager.h"
#include "patches/drag_payloads.h"
#include "patches/lane_exchange.h"
#include "patches/patch_extractor.h"
#include "storage/tree_reader.h"
#include "storage/whole_file.h"
#include "support/fresh_home.h"
#include "support/lanes/lane_sources.h"
#include "support/log_tail.h"
#include "support/processor/processor_rig.h"
#include "vocabulary/product.h"

#include <gmock/gmock.h>

namespace zent {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::StartsWith;

const juce::Colour GREEN{0xff00ff00};
const TimbreParams NOISY{0.0, 1.0, 0.5, 0.0};

/// An instance with six lanes of its own, and a saved patch in whose lane 2 every record differs from the default.
struct PatchParts : testing::Test, FreshHome, ProcessorRig {
    PatchParts() {
        // Lane n gets seed 10 + n here and 20 + n in the refill below. Lane 2 of the patch
        // therefore has the samples of seed 12, and those of the live lane come from seed 22.
        fill_lanes(10);
        lanes.exchange_clr(2, GREEN, {});
        lanes.exchange_timbre_params(2, NOISY, {});
        lanes.exchange_env(2, Activation({0.25f, 0.75f}), {});
        lanes.set_homogenized(2, true, {});
        lanes.set_ref_pitch(2, 100.0);
        set("lane_on_3", 0.0f);
        set("linked_grain_gain", 2.0f);
        model.save_patch(patch);
        // Has to be read before the refill, which gives lane 2 another source with another id.
        saved_id = lanes.get_lane_src_desc(2).uuid;

        fill_lanes(20);
        lanes.exchange_timbre_params(2, {}, {});
        lanes.set_ref_pitch(2, RefPitch::UNSET);
        // An undo step of the user's own, directly before the tested action. If a drop failed to
        // open a new step, undoing it would also take back this colour, and the snapshot would no
        // longer match.
        undo_manager.begin_transaction("the user's edit");
        lanes.exchange_clr(5, GREEN, {});
        before = snapshot();
    }

    void fill_lanes(int seed) {
        for (int lane = 0; lane < NUM_LANES; ++lane)
            lanes.set_lane_source(lane, make_stereo_lane_src(500, seed + lane), {});
    }

    void remove_from_patch(const juce::Identifier& key, int lane) {
        const auto tree = read_tree_file(patch);
        // Tree handles share their node, so removing the property here changes the tree that is
        // written back below.
        lanes_node(tree).removeProperty(lane_property(key, lane), nullptr);
        ASSERT_TRUE(write_tree_file(patch, tree).wasOk());
    }

    void expect_one_step(const juce::String& name) {
        // The newest step must bear the given name, and undoing it once must restore everything.
        // Leftovers would mean that the action was split over several steps.
        EXPECT_EQ(undo_manager.getUndoDescription(), name);
        undo_manager.undo();
        EXPECT_TRUE(snapshot().isEquivalentTo(before));
    }

    LaneSrcStateManager& lanes = *model.lane_manager;
    // Members are built after the base classes, so the fresh home's folder exists by now.
    const juce::File patch = dir.getChildFile("other.tarvo");
    juce::String saved_id;
    juce::ValueTree before;
    std::vector<juce::String> errors;
    LaneExchange exchange{model.get_lane_access(), [this](const juce::String& text) { errors.push_back(text); }};
    PatchExtractor extractor{model.resolver};
};

TEST_F(PatchParts, TheExtractorGivesRecordsColoursAndGainsWithoutTouchingTheState) {
    ASSERT_TRUE(extractor.read(patch));
    EXPECT_EQ(extractor.get_lane_src(2)->desc.uuid, saved_id);
    // The patch was saved without embedded samples. The extractor's resolver has to find them by
    // the source's description, as the next line checks.
    EXPECT_FALSE(extractor.has_lane_samples());
    EXPECT_TRUE(same_bits(extractor.get_resolved_lane_src(2)->samples, make_stereo_lane_src(500, 12).samples));
    // The envelope runs from 0.25 to 0.75, so halfway along it is (0.25 + 0.75) / 2 = 0.5.
    EXPECT_NEAR(extractor.get_activation(2)->value_at(0.5f), 0.5f, 0.01f);
    EXPECT_TRUE(extractor.is_env_homogenized(2));
    EXPECT_EQ(extractor.get_lane_src_state()->ref_pitches[2]->pitch, 100.0);
    // The display shows the stored colour after the timbre has tinted it, not the plain green.
    EXPECT_EQ(extractor.get_display_data()[2], NOISY.tint_colour(GREEN));
    EXPECT_EQ(extractor.get_display_data()[0], lanes.get_tinted_lane_clr(0));
    EXPECT_NEAR(extractor.get_lane_gains()[2], 2.0f, 1e-4f);
    // Lane 3 was switched off before saving, so its gain is 0, while lane 2 shows the linked gain
    // of 2.
    EXPECT_EQ(extractor.get_lane_gains()[3], 0.0f);
    EXPECT_TRUE(snapshot().isEquivalentTo(before));
}

TEST_F(PatchParts, EachKindOfUnreadableFileHasItsOwnErrorAndChangesNothing) {
    const auto cut = dir.getChildFile("cut"), other_type = dir.getChildFile("other type");
    juce::MemoryBlock bytes;
    patch.loadFileAsData(bytes);
    // Half of a valid patch, so the file exists but its contents break off.
    cut.replaceWithData(bytes.getData(), bytes.getSize() / 2);
    ASSERT_TRUE(write_tree_file(other_type, juce::ValueTree("Other")).wasOk());

    const std::tuple<juce::File, const char*, const char*> cases[] = {
        {dir.getChildFile("missing"), "File does not exist: ", "ERROR - Can't access file '"},
        {cut, "Invalid file format: ", "ERROR - Can't extract from '"},
        {other_type, "Wrong file format: ", "ERROR - Can't extract from '"}};
    for (const auto& [file, shown, logged] : cases) {
        // A good read comes first, so that the failed one has results to clear. A source or colour
        // left over from it would fail the checks below.
        ASSERT_TRUE(extractor.read(patch));
        EXPECT_FALSE(extractor.read(file));
        EXPECT_EQ(extractor.get_lane_src(0), nullptr);
        EXPECT_EQ(extractor.get_display_data()[0], juce::Colour());
        EXPECT_TRUE(extractor.has_lane_samples());

        LogTail log;
        // The list lives as long as the fixture, so each case must start it empty.
        errors.clear();
        const auto payload = make_lane_payload(LaneDrag::timbre_and_env, 2, file);
        exchange.exchange_timbre(payload, 0, "a");
        exchange.exchange_activation(payload, 0, "b");
        exchange.exchange_layer(payload, 0, "c");
        exchange.take_all_timbres_from_patch(file, "d");
        EXPECT_TRUE(drag_get_lane_src(model.get_lane_access(), payload).lacks_id());
        // Five requests meet the bad file, but the user is shown a single error, while the log
        // gets four lines.
        EXPECT_THAT(errors, ElementsAre(shown + file.getFullPathName()));
        EXPECT_THAT(log.take_lines(), Contains(StartsWith(logged)).Times(4));
    }
    EXPECT_TRUE(snapshot().isEquivalentTo(before));
    // The failed drops must not open an undo step either, or an empty one would now be on top.
    EXPECT_EQ(undo_manager.getUndoDescription(), "the user's edit");
}

TEST_F(PatchParts, ADroppedLaneBringsWhatItsKindSaysButNeitherPitchNorHomogenizing) {
    for (const auto kind : {LaneDrag::timbre, LaneDrag::env, LaneDrag::timbre_and_env}) {
        const auto payload = make_lane_payload(kind, 2, patch);
        // The payload itself decides which drop is used: timbre only, envelope only, or the whole
        // layer.
        const auto drop = drag_is_timbre(payload) ? &LaneExchange::exchange_timbre
                          : drag_is_env(payload)  ? &LaneExchange::exchange_activation
                                                  : &LaneExchange::exchange_layer;
        (exchange.*drop)(payload, 4, "drop");

        const bool has_timbre = kind != LaneDrag::env;
        EXPECT_EQ(lanes.get_lane_src_desc(4).uuid == saved_id, has_timbre);
        EXPECT_EQ(lanes.get_timbre_params(4) == NOISY, has_timbre);
        EXPECT_EQ(lanes.get_lane_clr(4) == GREEN, has_timbre);
        EXPECT_EQ(lanes.get_env(4).values[0] == 0.25f, kind != LaneDrag::timbre);
        EXPECT_TRUE(lanes.is_lane_resolved(4));
        EXPECT_FALSE(lanes.is_homogenized(4));
        // Lane 4 keeps its own 440 and stays unhomogenized, although the dragged lane has a pitch
        // of 100 and is homogenized.
        EXPECT_EQ(lanes.get_ref_pitch(4), 440.0);
        // The undo also resets lane 4 for the next kind in the loop.
        expect_one_step("drop");
    }
}

TEST_F(PatchParts, ALaneKeepsItsColourWhenDroppedOnItselfAndAllWhenTheDraggedOneIsMissing) {
    // Lane 2 of the file still has its envelope, but a layer without its source must not be copied
    // in part.
    remove_from_patch(ids::TARVO_LANE_SOURCES, 2);
    exchange.exchange_layer(make_lane_payload(LaneDrag::timbre_and_env, 2, patch), 5, "drop");
    // Without a file the payload means this instance, and index 6 lies one past its last lane, 5.
    exchange.exchange_layer(make_lane_payload(LaneDrag::timbre_and_env, 6), 5, "drop");
    EXPECT_TRUE(snapshot().isEquivalentTo(before));

    exchange.exchange_layer(make_lane_payload(LaneDrag::timbre_and_env, 5), 5, "drop");
    EXPECT_EQ(lanes.get_lane_clr(5), GREEN);
}

TEST_F(PatchParts, TimbresAndThenEnvelopesAreOneStep) {
    exchange.take_all_timbres_from_patch(patch, exchange_names::DROP_BOTH);
    // The envelope must not come along with the timbres. Only the next call brings it, as its
    // first value of 0.25 shows further down.
    EXPECT_EQ(lanes.get_env(2).values[0], 1.0f);
    // The empty name adds the envelopes to the step that the timbres opened, so one undo takes
    // back both.
    exchange.take_all_envelopes_from_patch(patch, {});

    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(lanes.get_lane_src_desc(2).uuid, saved_id);
    EXPECT_EQ(lanes.get_tinted_lane_clr(2), NOISY.tint_colour(GREEN));
    EXPECT_EQ(lanes.get_env(2).values[0], 0.25f);
    EXPECT_TRUE(lanes.is_homogenized(2));
    expect_one_step(exchange_names::DROP_BOTH);
}

TEST_F(PatchParts, MissingPartsAreReportedAndTheRestIsStillAStepOfItsOwn) {
    remove_from_patch(ids::TARVO_LANE_SOURCES, 0);
    remove_from_patch(ids::TARVO_LANE_ENVS, 0);
    remove_from_patch(ids::TARVO_LANE_TIMBRE_PARAMS, 3);

    exchange.take_all_timbres_from_patch(patch, "timbres");
    // The gaps are in lanes 0 and 3, so lane 2 must still be taken over in full.
    EXPECT_EQ(lanes.get_lane_src_desc(2).uuid, saved_id);
    expect_one_step("timbres");
    exchange.take_all_envelopes_from_patch(patch, "envelopes");
    expect_one_step("envelopes");
    // The first two errors come from the timbres call, which lacks a source and a set of timbre
    // parameters. The last comes from the envelopes call.
    EXPECT_THAT(errors, ElementsAre("Invalid file format - could not read all timbres.",
                                    "Invalid file format - could not read all timbre params.",
                                    "Invalid file format - could not read all envelopes."));
}

TEST(DragPayloads, NeitherFormPassesForTheOther) {
    // The file name itself contains the separator "::", and the payload must still give back the
    // whole path.
    const auto file = user_home_root().getChildFile("Patch::a.tarvo");
    EXPECT_EQ(drag_patch_file(make_patch_payload(file)), file);
    EXPECT_FALSE(drag_is_patch(make_lane_payload(LaneDrag::env, 1, file)));

    using List = juce::Array<juce::var>;
    EXPECT_EQ(drag_lane_index(List{"TimbreAndEnv::", "this", 4}), 4);
    // The comparison heeds case, so "This" does not mean the instance itself.
    EXPECT_FALSE(drag_is_from_this(List{"Env::", "This", 4}));
    for (const juce::var& payload :
         {make_patch_payload(file), juce::var(List{"Env::", "this"}), juce::var(List{"Patch::", "this", 1})}) {
        // A patch payload, a lane list without its index and a list with the patch's tag all count
        // as no lane, which reads as -1.
        EXPECT_EQ(drag_lane_index(payload), -1);
        EXPECT_FALSE(drag_is_from_this(payload));
    }
}

} // namespace
} // namespace zent
