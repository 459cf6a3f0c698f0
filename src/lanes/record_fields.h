#pragma once

#include "lanes/lane_src_state.h"
#include "vocabulary/lane_ids.h"

#include <concepts>
#include <type_traits>

// The stored form of the lane records. Each lists its fields once, with their keys and in writing order; writing,
// reading and locating all run these lists. `visit` is called as visit(field, key).

namespace zent {

template <class T, class Record>
concept MaybeConst = std::same_as<std::remove_const_t<T>, Record>;

/// A field that is stored as an aggregate of its own.
template <class T>
concept NestedRecord = MaybeConst<T, LaneSrcDesc> || MaybeConst<T, Activation>;

void for_each_field(MaybeConst<LaneSrcDesc> auto& desc, auto&& visit) {
    visit(desc.uuid, ids::TARVO_LANE_SRC_UUID);
    visit(desc.src_filename, ids::SRC_FILENAME);
    visit(desc.creation_date, ids::CREATION_DATE);
    visit(desc.origin_description, ids::ORIGIN_DESCRIPTION);
    visit(desc.origin_sample_rate, ids::ORIGIN_SAMPLE_RATE);
    visit(desc.origin_pitch, ids::ORIGIN_PITCH);
    visit(desc.origin_is_stereo, ids::ORIGIN_IS_STEREO);
    visit(desc.clr, ids::LANE_SRC_CLR);
    visit(desc.clr_b, ids::LANE_SRC_CLR_B);
}

void for_each_field(MaybeConst<Activation> auto& activation, auto&& visit) {
    visit(activation.values, ids::ACTS_YS);
    visit(activation.is_homogenized, ids::ACT_IS_HOMOGENIZED);
}

void for_each_field(MaybeConst<LaneSrc> auto& source, auto&& visit) {
    visit(source.desc, ids::LANE_SRC_DESC);
    visit(source.samples.left, ids::LANE_SRC_NON_HOMO_L);
    visit(source.samples.right, ids::LANE_SRC_NON_HOMO_R);
    visit(source.org_act, ids::LANE_SRC_ORG_ACT);
}

void for_each_field(MaybeConst<OverrideClr> auto& override_clr, auto&& visit) {
    visit(override_clr.clr, ids::TARVO_LANE_OVERRIDE_CLR);
}

void for_each_field(MaybeConst<TimbreParams> auto& timbre, auto&& visit) {
    visit(timbre.straighten, ids::TIMBRE_STRAIGHTEN);
    visit(timbre.detail, ids::TIMBRE_DETAIL);
    visit(timbre.noise, ids::TIMBRE_NOISE);
    visit(timbre.organic, ids::TIMBRE_ORGANIC);
}

void for_each_field(MaybeConst<RefPitch> auto& ref_pitch, auto&& visit) {
    visit(ref_pitch.pitch, ids::TARVO_LANE_REF_PITCH);
}

void for_each_field(MaybeConst<LaneSrcState> auto& state, auto&& visit) {
    visit(state.lane_srcs, ids::TARVO_LANE_SOURCES);
    visit(state.envs, ids::TARVO_LANE_ENVS);
    visit(state.override_clrs, ids::TARVO_OVERRIDE_CLRS);
    visit(state.timbre_params, ids::TARVO_LANE_TIMBRE_PARAMS);
    visit(state.ref_pitches, ids::TARVO_LANE_REF_PITCHES);
}

} // namespace zent
