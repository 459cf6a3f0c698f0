/*
 * Builds random patches and makes single random edits through the model's own managers and
 * registries, and helps tests to walk, compare and settle the result. The patch makers add sources
 * and effects before modulations, since a modulation picks its ends from what the trees hold at
 * that moment. The draws come from the one generator the caller passed in, so their number and
 * order decide what a seed gives. The two public settings must be set before the edits they
 * restrain, since setting them changes nothing already in the patch.
 */
#include "random_editor.h"

#include "core/tree_helpers.h"
#include "effects/fx_registry.h"
#include "effects/fx_strip_state.h"
#include "lanes/lane_src_state_manager.h"
#include "modulation/linear_curve_data.h"
#include "modulation/mod_src_registry.h"
#include "modulation/mod_strip_state.h"
#include "modulation/modulation_registry.h"

#include "support/lanes/lane_sources.h"
#include "support/messages.h"
#include "support/stress_run.h"
#include "synth/poll_countdown.h"
#include "vocabulary/product.h"

namespace zent {
namespace {

// Looked at only by edit_sources and edit_effects; make_full_patch adds one of each kind whatever
// the count.
constexpr int MAX_SOURCES = 16;
constexpr int MAX_EFFECTS = 6;

} // namespace

void RandomEditor::edit() {
    switch (random.nextInt(10)) {
    case 0:
    case 1:
        return edit_lane();
    case 2:
    case 3:
        return edit_sources();
    case 4:
        return edit_effects();
    case 5:
        return add_modulation(1.0f);
    case 6:
        return remove_modulation();
    default:
        // The step is opened here and not in move_parameter, so that make_random_patch can move
        // all parameters within a single step.
        model.undo_manager.begin_transaction("move a parameter");
        return move_parameter(pick(random, parameter_keys()));
    }
}

void RandomEditor::make_random_patch() {
    for (int lane = 0; lane < NUM_LANES; ++lane)
        fill_lane(lane);
    for (int i = 0; i < 8; ++i) {
        edit_lane();
        edit_sources();
        edit_effects();
        add_modulation(1.0f);
    }
    model.undo_manager.begin_transaction("move every parameter");
    // The keys are collected only now, so they include the parameters that came with the sources
    // and effects added above.
    for (const auto& key : parameter_keys())
        move_parameter(key);
}

void RandomEditor::make_full_patch() {
    fill_lane(0);
    fill_lane(1);
    for (const auto& type : model.mod_src_registry->get_types())
        if (type != ids::MAIN_ADSR.toString())
            model.mod_strip->add_mod_src(type);
    for (const auto& type : model.fx_registry->get_types())
        model.fx_strip->add_fx(type);
    // The low depth keeps each modulation between -0.1 and 0.1, where make_random_patch goes up to
    // a full 1.0 either way.
    for (int i = 0; i < 16; ++i)
        add_modulation(0.1f);
}

void RandomEditor::make_small_patch(int variant) {
    fill_lane(0);
    fill_lane(1);
    auto source_types = model.mod_src_registry->get_types();
    source_types.removeString(ids::MAIN_ADSR);
    // Each variant takes the next four types and wraps at the end of the list: variant 1 starts at
    // index 4. The effect below is indexed without wrapping, so the variant must be less than the
    // number of effect types.
    for (int i = 0; i < 4; ++i)
        model.mod_strip->add_mod_src(source_types[(4 * variant + i) % source_types.size()]);
    model.fx_strip->add_fx(model.fx_registry->get_types()[variant]);
    for (int i = 0; i < 6; ++i)
        add_modulation(0.1f);
}

void RandomEditor::remove_chance() {
    const auto sources = model.mod_strip->get_tree();
    // The name lookup finds just the first match, so it is repeated until none is left. The tree
    // is a handle to shared data and therefore shows each removal.
    while (sources.getChildWithName(ids::RANDOM).isValid())
        model.mod_strip->remove_mod_src(sources.getChildWithName(ids::RANDOM));

    for (const auto& key : parameter_keys()) {
        if (key.endsWith("_jitter")) {
            // Setting the value to zero is not enough, as a modulation could still move it away
            // from there.
            model.mod_registry->remove_modulations_to(key);
            model.param_registry->get(key)->set_value(0.0f);
        }
    }
}

void RandomEditor::make_audible() {
    const juce::StringArray levels{"master_gain", "out_1",      "out_2",      "cutoff",
                                   "fil_mode",    "fx_gain_db", "fx_dry_wet", "A"};
    for (const auto& key : parameter_keys()) {
        // Comparing the id in the description and not the key catches a parameter such as
        // fx_dry_wet in every effect that has one.
        const auto param = model.param_registry->get(key);
        if (levels.contains(param->desc.id) || key.startsWith("lane_on") || key.endsWith("pos_offset") ||
            key.endsWith("cycle_mode"))
            param->reset_to_default();
    }
}

void RandomEditor::edit_lane() {
    auto& lanes = *model.lane_manager;
    const int lane = random.nextInt(NUM_LANES);
    // Drawn in statements of their own: the evaluation order of function arguments is unspecified,
    // and a seed could otherwise give different edits with another compiler.
    const float x = random.nextFloat();
    const float y = random.nextFloat();
    switch (random.nextInt(6)) {
    case 0:
        return fill_lane(lane);
    case 1:
        return lanes.exchange_env(lane, Activation({x, 1.0f, y}), "draw");
    case 2:
        return lanes.exchange_timbre_params(lane, TimbreParams::from_position(x - 0.5f, y - 0.5f), "move the timbre");
    case 3:
        return lanes.exchange_clr(lane, juce::Colour::fromHSV(x, y, 1.0f, 1.0f), "colour");
    case 4:
        return lanes.set_homogenized(lane, !lanes.is_homogenized(lane), "homogenize");
    default:
        // From 50 up to just below 1050; an x of 0.5 gives 550.
        return lanes.set_ref_pitch(lane, 50.0 + 1000.0 * x);
    }
}

void RandomEditor::edit_sources() {
    auto& strip = *model.mod_strip;
    auto source = any_source();
    const float x = random.nextFloat();
    const float y = random.nextFloat();
    const int choice = random.nextInt(6);
    // A choice whose condition fails falls through to the last branch. Drawing 0 for the main
    // envelope, or 2 for a source without a curve, therefore tries to add a source, as 3 to 5 do.
    if (choice == 0 && !source.hasType(ids::MAIN_ADSR)) {
        strip.remove_mod_src(source);
    } else if (choice == 1) {
        strip.reorder_mod_src(strip.get_tree().indexOf(source), random.nextInt(strip.get_num_slots()));
    } else if (choice == 2 && source.hasProperty(ids::LINEAR_CURVE)) {
        model.undo_manager.begin_transaction("draw a curve");
        const auto curve = LinearCurveData::from_var(source[ids::LINEAR_CURVE]).add_point(x, y).curve;
        source.setProperty(ids::LINEAR_CURVE, curve.to_var(), &model.undo_manager);
    } else if (const auto type = pick(random, model.mod_src_registry->get_types());
               strip.get_num_slots() < MAX_SOURCES && type != ids::MAIN_ADSR.toString()) {
        const auto sync_on = model.param_registry->get_dyn_param(strip.add_mod_src(type), "sync_on");
        // Not every source has this parameter, hence the null check. parameter_keys leaves it out
        // under the same setting, so no later move can switch it on again.
        if (sync_on != nullptr && !may_sync_to_tempo)
            sync_on->set_choice_index(0);
    }
}

void RandomEditor::edit_effects() {
    auto& strip = *model.fx_strip;
    // One past the last slot is a possible result, so the strip is also asked to edit where no
    // effect is. The extra one also gives nextInt a valid limit when the strip is empty.
    const int position = random.nextInt(strip.get_num_slots() + 1);
    switch (random.nextInt(7)) {
    case 0:
        return strip.remove_fx_at(position);
    case 1:
        return strip.reorder_fx(position, 0);
    case 2:
        return strip.toggle_chained(position);
    case 3:
        return strip.toggle_input(position);
    default:
        if (strip.get_num_slots() < MAX_EFFECTS)
            strip.add_fx(pick(random, model.fx_registry->get_types()));
    }
}

void RandomEditor::add_modulation(float max_depth) {
    const auto source = get_object_id(any_source());
    const auto destination = pick(random, parameter_keys());
    // A draw of 0.75 with a maximum of 0.1 gives a depth of 0.05. Nothing is added if the pair is
    // already joined or the destination is a capped feedback.
    if (!model.mod_registry->has_modulation(source, destination) && !is_capped_feedback(destination))
        model.mod_registry->add_modulation(source, destination, max_depth * (2.0f * random.nextFloat() - 1.0f));
}

void RandomEditor::remove_modulation() {
    const auto modulations = model.mod_registry->get_tree();
    // The index often lies past the end, where getChild gives an invalid node and nothing is
    // removed. With three modulations, three of the seven possible indices hit one; with none, the
    // only index is 0 and misses.
    if (const auto node = modulations.getChild(random.nextInt(2 * modulations.getNumChildren() + 1)); node.isValid())
        model.mod_registry->remove_modulation(node[ids::MOD_SRC_UUID], node[ids::MOD_DEST_UUID]);
}

void RandomEditor::fill_lane(int lane) {
    const int length = 500 + random.nextInt(2000);
    const auto left = make_random_samples(length, random.nextInt());
    // The product is zero for even lanes, which get an empty right side, while odd lanes get two
    // sides of equal length.
    const auto right = make_random_samples(lane % 2 * length, random.nextInt());
    model.lane_manager->set_lane_source(lane, make_lane_src(left, right), "fill a lane");
}

void RandomEditor::move_parameter(const juce::String& key) {
    // The exact ends get a draw of their own, since nextFloat never returns 1.
    float position = one_in(random, 8) ? pick(random, {0.0f, 1.0f}) : random.nextFloat();
    if (is_capped_feedback(key))
        position = std::min(position, max_feedback01);
    const auto param = model.param_registry->get(key);
    param->set_value(param->value->from01(position));
}

bool RandomEditor::is_capped_feedback(const juce::String& key) const {
    const auto& id = model.param_registry->get(key)->desc.id;
    return max_feedback01 < 1.0f && (id == "fb" || id == "shimmer_size01");
}

juce::StringArray RandomEditor::parameter_keys() const {
    juce::StringArray keys;
    // Fixed parameters are known by their ID property and dynamic ones by their object id; the
    // registry accepts both as keys.
    for (const auto& node : all_nodes(model.parameter_state->state)) {
        if (node.hasType(ids::PARAM))
            keys.add(node[ids::ID]);
        else if (node.hasType(ids::DYN_PARAM) && (may_sync_to_tempo || node[ids::TYPE_ID] != "sync_on"))
            keys.add(get_object_id(node));
    }
    return keys;
}

juce::ValueTree RandomEditor::any_source() {
    // The strip must hold at least one source, as nextInt needs a limit above zero. No edit here
    // removes the main envelope.
    return model.mod_strip->get_tree().getChild(random.nextInt(model.mod_strip->get_num_slots()));
}

std::vector<juce::ValueTree> all_nodes(const juce::ValueTree& tree) {
    std::vector nodes{tree};
    // The list grows while it is walked, level by level. An index and a copied handle stay valid
    // when push_back moves the elements, which a reference into the vector would not.
    for (size_t i = 0; i < nodes.size(); ++i)
        for (const auto node = nodes[i]; const auto& child : node)
            nodes.push_back(child);
    return nodes;
}

testing::AssertionResult same_tree(const juce::ValueTree& a, const juce::ValueTree& b) {
    const auto describe = [](const juce::ValueTree& node) {
        return node.getType().toString() + " " + node[ids::ID].toString() + node[ids::TYPE_ID].toString();
    };
    if (a.getType() != b.getType() || a.getNumChildren() != b.getNumChildren())
        return testing::AssertionFailure() << describe(a) << " with " << a.getNumChildren() << " children, against "
                                           << describe(b) << " with " << b.getNumChildren();

    // Going through the properties of both nodes also finds one that only the second node has.
    for (const auto& node : {a, b})
        for (int i = 0; i < node.getNumProperties(); ++i)
            if (const auto name = node.getPropertyName(i); name != ids::DIRTY && a[name] != b[name])
                return testing::AssertionFailure() << describe(a) << ", " << name.toString() << ": "
                                                   << a[name].toString() << " against " << b[name].toString();

    // Children are compared by position, so unlike properties their order counts.
    for (int i = 0; i < a.getNumChildren(); ++i)
        if (auto result = same_tree(a.getChild(i), b.getChild(i)); !result)
            return result;
    return testing::AssertionSuccess();
}

void wait_for_lanes(ProcessorRig& rig) {
    EXPECT_TRUE(pump_until([&] { return rig.model.count_lane_jobs() == 0; }));
    pump_messages();
}

void get_ready_to_play(ProcessorRig& rig) {
    wait_for_lanes(rig);
    // The lanes must be finished first, or the synth could look too early and miss them. The extra
    // block covers a countdown that runs out partway through one.
    rig.render(PollCountdown::INTERVAL_SAMPLES + MAX_BLOCK_SIZE);
}

} // namespace zent
