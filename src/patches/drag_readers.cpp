/*
 * Turns a lane payload into the records it names. read_dragged_lane checks the lane, picks the
 * live state or a patch file as the source, and then strips what the kind of drag does not carry.
 * The single getters go through it too and replace a null record with a default one.
 */
#include "patches/drag_readers.h"

#include "lanes/lane_src_state_manager.h"
#include "patches/drag_payloads.h"
#include "patches/patch_extractor.h"
#include "storage/file_names.h"
#include "vocabulary/product.h"

namespace zent {
namespace {

DraggedLane read_from_state(const LaneSrcStateManager& manager, int lane) {
    return {manager.share_lane_src(lane), manager.get_timbre_params(lane), manager.get_override_clr(lane),
            std::make_shared<Activation>(manager.get_env(lane))};
}

DraggedLane read_from_patch(const LaneAccess& lanes, const juce::String& path, int lane) {
    const auto file = file_from_path(path);
    if (!file.existsAsFile()) {
        lanes.log.error("Can't access file '" + path + "'");
        return {};
    }

    PatchExtractor extractor(lanes.resolver);
    if (!extractor.read(file)) {
        lanes.log.error("Can't extract from '" + path + "'");
        return {};
    }

    // Parameters and colour fall back to defaults one by one, so a patch that lacks them can still
    // give its source and envelope.
    const auto timbre = extractor.get_timbre_params(lane);
    const auto override_clr = extractor.get_override_clr(lane);
    return {extractor.get_lane_src(lane), timbre ? *timbre : TimbreParams(),
            override_clr ? *override_clr : OverrideClr(), extractor.get_activation(lane)};
}

DraggedLane read_timbre(const LaneAccess& lanes, const juce::var& payload) {
    // Answers before the read, as a patch file would be opened for nothing.
    return drag_is_env(payload) ? DraggedLane() : read_dragged_lane(lanes, payload);
}

} // namespace

DraggedLane read_dragged_lane(const LaneAccess& lanes, const juce::var& payload) {
    const int lane = drag_lane_index(payload);
    // Stops the -1 of a foreign payload as well as a number past the last lane, which the test of
    // the kind lets through.
    if (!juce::isPositiveAndBelow(lane, NUM_LANES))
        return {};

    auto dragged = drag_is_from_this(payload) ? read_from_state(lanes.manager, lane)
                                              : read_from_patch(lanes, drag_lane_origin(payload), lane);
    if (drag_is_env(payload))
        return {nullptr, {}, {}, dragged.env};
    if (drag_is_timbre(payload))
        dragged.env = nullptr;
    return dragged;
}

// Each single getter reads anew, so calling several for one payload from a patch opens its file
// each time.
OverrideClr drag_get_override_clr(const LaneAccess& lanes, const juce::var& payload) {
    return read_timbre(lanes, payload).override_clr;
}

TimbreParams drag_get_timbre_params(const LaneAccess& lanes, const juce::var& payload) {
    return read_timbre(lanes, payload).timbre;
}

LaneSrc drag_get_lane_src(const LaneAccess& lanes, const juce::var& payload) {
    const auto source = read_timbre(lanes, payload).source;
    return source ? *source : LaneSrc();
}

Activation drag_get_activation(const LaneAccess& lanes, const juce::var& payload) {
    const auto env = drag_is_timbre(payload) ? nullptr : read_dragged_lane(lanes, payload).env;
    return env ? *env : Activation();
}

} // namespace zent
