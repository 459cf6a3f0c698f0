/*
 * Checks the parameter descriptors and what is built from them: value ranges, the host's parameter
 * list, values read from saved states, and the parameter nodes of effects and sources. A
 * descriptor holds a normalized default and a skewed range, and goes either to the host or to
 * nodes in the tree. The totals are pinned, so adding or removing a parameter means updating them
 * here. Stored nodes are brought up to date by sync_dyn_params(), which edits the tree in place.
 */
#include "core/tree_helpers.h"
#include "params/dyn_params.h"
#include "params/lane_params.h"
#include "params/param_desc.h"
#include "support/params/param_rig.h"
#include "vocabulary/state_ids.h"

#include <gmock/gmock.h>
#include <limits>
#include <set>

namespace zent {
namespace {

TEST(Descriptors, TablesAreCompleteAndWellFormed) {
    std::set<juce::String> unique_ids;
    for (const auto& desc : ParamDescRegistry::all()) {
        SCOPED_TRACE(desc.id);
        unique_ids.insert(desc.id);
        // Comparing addresses also exposes a repeated id, since the lookup can return just one of
        // the two.
        EXPECT_EQ(&get_param_desc(desc.id), &desc);
        EXPECT_TRUE(desc.min < desc.centre && desc.centre < desc.max);
        EXPECT_TRUE(desc.default01 >= 0.0f && desc.default01 <= 1.0f);

        const auto range = desc.make_range();
        EXPECT_EQ(range.convertFrom0to1(0.0f), desc.min);
        // The skew is chosen so that the middle of the normalized range lands exactly on the
        // centre.
        EXPECT_EQ(range.convertFrom0to1(0.5f), desc.centre);
        EXPECT_EQ(range.convertFrom0to1(1.0f), desc.max);
    }
    EXPECT_EQ(unique_ids.size(), 292u);
    // A lane setting has one parameter for each lane plus two more: its linked value and the
    // switch that links it.
    EXPECT_EQ(lane_setting_names().size() * (NUM_LANES + 2), 184);
    // Ids are case-sensitive, and an unknown one gives a placeholder descriptor that can still be
    // read.
    EXPECT_EQ(get_param_desc("Cutoff").id, kInvalidParamName);
}

TEST(Descriptors, DefaultsGoThroughTheSkew) {
    const std::pair<const char*, float> cases[] = {
        {"fx_gain_db", -0.0044f}, {"A", 0.9347f}, {"D", 3.057f}, {"out_1", -8.74f}, {"rate", 80.0f}};
    // The tolerance grows with the value and has a small fixed part, without which -0.0044 would
    // have to match to within a millionth.
    for (const auto& [id, expected] : cases)
        EXPECT_NEAR(get_param_desc(id).default_value(), expected, std::abs(expected) * 2e-4f + 5e-5f) << id;
}

TEST(Descriptors, LaneSettingsAreNamedByRule) {
    // Ids count lanes from 0 but names count from 1, so lane_3 is shown as L4.
    EXPECT_EQ(get_param_desc("lane_3_grain_size").name, "SIZE (L4)");
    EXPECT_EQ(get_param_desc("linked_grain_size").label, "SIZE (linked)");
    EXPECT_EQ(get_param_desc("is_pan_jitter_linked").name, "is_PAN JITlinked");
    EXPECT_EQ(get_param_desc("lane_on_0").name, "Lay 1 on");
}

TEST(Descriptors, ValuesSurviveARoundTripExactly) {
    juce::Random random(1);
    for (const auto& desc : ParamDescRegistry::all()) {
        const auto range = desc.make_range();
        for (int i = 0; i < 1000; ++i) {
            // The power of 3.3 pushes every second sample towards 0, where a skewed range is most
            // sensitive. The fixed seed makes a failure repeatable.
            const float value = range.convertFrom0to1(std::pow(random.nextFloat(), i % 2 == 0 ? 1.0f : 3.3f));
            // The comparison is exact, so saving and loading a value again and again cannot make
            // it drift.
            ASSERT_EQ(range.convertFrom0to1(range.convertTo0to1(value)), value) << desc.id;
        }
    }
}

TEST(ParameterLayout, ListsTheHostParametersInIdOrder) {
    ParamRig rig;
    const auto& params = rig.processor.getParameters();
    ASSERT_EQ(params.size(), 212);
    EXPECT_EQ(std::count_if(params.begin(), params.end(), [](auto* param) { return param->isAutomatable(); }), 125);

    const std::tuple<int, const char*, const char*> cases[] = {{0, "Comb FB", "0"},        {1, "Comb Pitch", "0.00"},
                                                               {8, "Freq", "25000"},       {205, "OutGain", "-6"},
                                                               {206, "Out 1", "-8.73997"}, {211, "Reso", "0"}};
    for (const auto& [index, name, text] : cases) {
        EXPECT_EQ(params[index]->getName(100), name);
        EXPECT_EQ(params[index]->getText(params[index]->getDefaultValue(), 100), text);
    }
    // Leading space, exponent and unit are accepted. 1000 is the centre of this range, so it
    // normalizes to 0.5.
    EXPECT_FLOAT_EQ(params[8]->getValueForText(" 1e3 Hz"), 0.5f);
}

TEST(ParameterLayout, ReadsValuesFromASavedState) {
    const auto node = [](const char* id, juce::var value) {
        juce::ValueTree param(ids::PARAM, {{ids::ID, id}});
        // A void value gives a node that has an id but no value at all.
        return value.isVoid() ? param : param.setProperty(ids::VALUE, value, nullptr);
    };
    const juce::ValueTree state("state", {},
                                {node("cutoff", 777.0), node("reso", 5.0), node("lane_0_grain_size", {}),
                                 node("pb_range", std::numeric_limits<double>::quiet_NaN()), node("unknown", 3.0)});

    // 5.0 is limited to 0.9. The node without a value and the one with NaN give 0.005 and 12
    // instead of passing on what was stored, a parameter without a node gives its default, and an
    // unknown id gives 0 whatever its node says.
    const std::pair<const char*, float> cases[] = {
        {"cutoff", 777.0f},  {"reso", 0.9f},    {"lane_0_grain_size", 0.005f},
        {"pb_range", 12.0f}, {"unknown", 0.0f}, {"master_gain", -6.0f}};
    for (const auto& [id, expected] : cases)
        EXPECT_EQ(get_param_value(id, state), expected) << id;
}

TEST(DynParams, NodeTypesUseExactlyTheDescriptorsThatTheHostLacks) {
    std::set<juce::String> used, available;
    for (const auto& type : {ids::REVERB, ids::CLOUDS, ids::SHIMMER, ids::DELAY, ids::PHASER, ids::CHORUS,
                             ids::MAIN_ADSR, ids::LFO, ids::RANDOM, ids::STEPS, ids::PB_WHEEL})
        for (const auto& child : make_node_with_dyn_params(type))
            used.insert(get_type_id(child));
    for (const auto& desc : ParamDescRegistry::all())
        if (!desc.is_host_param)
            available.insert(desc.id);

    // Equal sets work in both directions: a descriptor that no listed node uses fails, and so does
    // a node parameter that belongs to the host.
    EXPECT_EQ(used, available);
    EXPECT_EQ(dyn_param_ids(ids::STEPS).size(), 39);
    EXPECT_TRUE(dyn_param_ids(ids::KEYTRACK).isEmpty());
}

TEST(DynParams, SyncBringsAStoredNodeToItsTypesSet) {
    const auto kept = make_dyn_param_node("rev_size").setProperty(ids::VALUE, 0.25, nullptr);
    const auto kept_id = get_object_id(kept);
    const juce::ValueTree without_id(ids::DYN_PARAM, {{ids::TYPE_ID, "fx_on"}});
    const juce::ValueTree bystander("OTHER", {{ids::TYPE_ID, "retired"}});
    // The stored node holds rev_size twice, a type that no longer belongs, a parameter without an
    // object id, and a child of another kind. The ValueTree handles made above share these nodes,
    // so they show what the sync does to them.
    juce::ValueTree stored(
        ids::REVERB, {},
        {bystander, make_dyn_param_node("rev_size"), make_dyn_param_node("retired"), kept, without_id});

    sync_dyn_params(stored, make_node_with_dyn_params(ids::REVERB));

    // Parameters that were already there keep their place in front, and the missing ones follow.
    EXPECT_EQ(collect_dyn_param_names(stored).joinIntoString(" "),
              "rev_size fx_on fx_dry_wet fx_gain_db rev_damp rev_width");
    // ValueTree's == compares identity, so the later of the two rev_size nodes is itself still
    // there, not a copy.
    EXPECT_TRUE(find_dyn_param(stored, "rev_size") == kept);
    EXPECT_EQ(get_object_id(kept), kept_id);
    EXPECT_EQ(get_object_id(without_id).length(), 32);
    // It carries the type id "retired" too, but it is not a parameter node, so the sync leaves it
    // alone.
    EXPECT_TRUE(bystander.getParent() == stored);
}

} // namespace
} // namespace zent
