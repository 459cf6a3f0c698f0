/*
 * Writes dragged or extracted lane records into the lane manager as undoable changes. Each
 * operation reads first, then opens its undo step, then writes, so a failed read leaves no empty
 * step behind. Drops of a lane go through read_dragged_lane, while whole patches are read by a
 * PatchExtractor and applied lane by lane.
 */
#include "patches/lane_exchange.h"

#include "lanes/lane_src_state_manager.h"
#include "patches/patch_extractor.h"
#include "state/zent_undo_manager.h"
#include "vocabulary/product.h"

namespace zent {

// LaneAccess holds references besides the resolver, so the move still leaves this object bound to
// the same manager, undo manager and log.
LaneExchange::LaneExchange(LaneAccess lanes, ShowError show_error)
    : lanes(std::move(lanes)), show_error(std::move(show_error)) {}

void LaneExchange::begin_step(const juce::String& undo_name) {
    if (undo_name.isNotEmpty())
        lanes.undo_manager.begin_transaction(undo_name);
}

// The source must not be null; callers test it before they open the step.
void LaneExchange::put_timbre(int lane, const DraggedLane& dragged) {
    lanes.manager.exchange_lane_src(lane, *dragged.source, {});
    lanes.manager.exchange_timbre_params(lane, dragged.timbre, {});
    lanes.manager.exchange_clr(lane, dragged.override_clr.clr, {});
}

void LaneExchange::put_env(int lane, Activation env) {
    // The flag comes from the target lane and overwrites the one in the copy, so it has to be set
    // before the exchange.
    env.is_homogenized = lanes.manager.is_homogenized(lane);
    lanes.manager.exchange_env(lane, env, {});
}

void LaneExchange::exchange_timbre(const juce::var& payload, int lane, const juce::String& undo_name) {
    if (const auto dragged = read_dragged_lane(lanes, payload); dragged.source) {
        begin_step(undo_name);
        put_timbre(lane, dragged);
    }
}

void LaneExchange::exchange_activation(const juce::var& payload, int lane, const juce::String& undo_name) {
    if (const auto dragged = read_dragged_lane(lanes, payload); dragged.env) {
        begin_step(undo_name);
        put_env(lane, *dragged.env);
    }
}

void LaneExchange::exchange_layer(const juce::var& payload, int lane, const juce::String& undo_name) {
    // Needs both halves: a payload of kind timbre has a null envelope and changes nothing here,
    // not even the timbre.
    if (const auto dragged = read_dragged_lane(lanes, payload); dragged.source && dragged.env) {
        begin_step(undo_name);
        put_timbre(lane, dragged);
        put_env(lane, *dragged.env);
    }
}

void LaneExchange::take_all_timbres_from_patch(const juce::File& file, const juce::String& undo_name) {
    PatchExtractor patch(lanes.resolver);
    if (!patch.read(file))
        return show_error(patch.get_error());

    begin_step(undo_name);
    auto& manager = lanes.manager;
    for (int lane = 0; lane < NUM_LANES; ++lane) {
        // The step is open by now, so a lane without a source is reported and skipped while its
        // other records and the remaining lanes are still taken.
        if (const auto source = patch.get_lane_src(lane))
            manager.exchange_lane_src(lane, *source, {});
        else
            show_error("Invalid file format - could not read all timbres.");

        if (const auto timbre = patch.get_timbre_params(lane))
            manager.exchange_timbre_params(lane, *timbre, {});
        else
            show_error("Invalid file format - could not read all timbre params.");

        if (const bool homogenized = patch.is_env_homogenized(lane); homogenized != manager.is_homogenized(lane))
            manager.set_homogenized(lane, homogenized, {});
        // A patch without an override colour leaves the lane's own in place, and no error is shown
        // for it.
        if (const auto override_clr = patch.get_override_clr(lane))
            manager.exchange_clr(lane, override_clr->clr, {});
    }
}

void LaneExchange::take_all_envelopes_from_patch(const juce::File& file, const juce::String& undo_name) {
    PatchExtractor patch(lanes.resolver);
    if (!patch.read(file))
        return show_error(patch.get_error());

    begin_step(undo_name);
    for (int lane = 0; lane < NUM_LANES; ++lane) {
        // put_env keeps the lane's homogenized flag, so the patch's flags come over only with its
        // timbres.
        if (const auto env = patch.build_activation(lane))
            put_env(lane, *env);
        else
            show_error("Invalid file format - could not read all envelopes.");
    }
}

} // namespace zent
