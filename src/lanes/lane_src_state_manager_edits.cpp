// The manager's edits and queries, and what it does for the lane jobs.

#include "lanes/lane_src_state_manager.h"

#include "lanes/homo_lane.h"
#include "lanes/lane_src_state_in_vt.h"
#include "state/zent_undo_manager.h"
#include "vocabulary/product.h"

#include <algorithm>

namespace zent {

using Manager = LaneSrcStateManager;

namespace {

constexpr int ENV_SUMMARY_SEGMENTS = 200;
constexpr int ENV_SUMMARY_SAMPLES_PER_SEGMENT = 50;

/// Holds the state lock during an edit, and makes the edit an undo step unless its name is empty.
class ScopedEdit {
public:
    // The guard is initialized first, so the lock is already held when the transaction begins. An
    // empty name adds no undo step of its own, which lets one edit run others inside its
    // transaction.
    ScopedEdit(LockWithCounter& lock, ZentUndoManager& undo_manager, const juce::String& name)
        : guard(lock), transaction(name.isEmpty() ? nullptr : &undo_manager) {
        if (transaction != nullptr)
            transaction->begin_transaction(name);
    }

    // The body runs before the members are destroyed, so the transaction ends while the lock is
    // still held.
    ~ScopedEdit() {
        if (transaction != nullptr)
            transaction->end_transaction();
    }

private:
    // An edit that calls another takes this lock twice on one thread, so the lock has to allow
    // re-entry.
    LockWithCounter::Guard guard;
    ZentUndoManager* transaction;
};

} // namespace

template <class Record>
void Manager::write_record(const std::shared_ptr<Record>& current, const Record& value) {
    LaneSrcStateInVT(tree, &state).set(current, value, undo_manager);
}

// `env` is taken by value, so the flag is set on a copy and not on the current record, which a
// snapshot may be sharing.
void Manager::write_env(int lane, Activation env, bool homogenized) {
    env.is_homogenized = homogenized;
    write_record(state.envs[lane], env);
}

// Gives the lane a source together with that source's original envelope. Both exchanges run
// unnamed inside this edit, so under a name one undo takes back the source, the envelope and the
// colour reset together.
void Manager::set_lane_source(int lane, const LaneSrc& source, const juce::String& undo_name) {
    const ScopedEdit edit(*state_lock, *undo_manager, undo_name);
    // `source` may be the lane's current one, which does not outlive the exchange.
    const Activation env = source.org_act;
    exchange_lane_src(lane, source, {});
    exchange_env(lane, env, {});
}

// Replaces the source and resets the override colour, but leaves the envelope as it is;
// `set_lane_source` replaces that as well.
void Manager::exchange_lane_src(int lane, const LaneSrc& source, const juce::String& undo_name) {
    const ScopedEdit edit(*state_lock, *undo_manager, undo_name);
    write("call to exchange lane source " + juce::String(lane));
    // The stored form of a description drops `src_filename`, so the path is kept here under the
    // source's uuid. A later source with the same uuid overwrites it. The map is written directly,
    // outside the undo manager.
    if (source.desc.has_id() && source.desc.src_filename.isNotEmpty())
        recording_paths[source.desc.uuid] = source.desc.src_filename;
    // `source` may refer to the record being replaced, so nothing after this line may read it.
    write_record(state.lane_srcs[lane], source);
    exchange_clr(lane, juce::Colour(), {});
}

void Manager::exchange_env(int lane, const Activation& env, const juce::String& undo_name) {
    const ScopedEdit edit(*state_lock, *undo_manager, undo_name);
    write("call to exchange env " + juce::String(lane));
    write_record(state.envs[lane], env);
}

void Manager::exchange_clr(int lane, juce::Colour colour, const juce::String& undo_name) {
    const ScopedEdit edit(*state_lock, *undo_manager, undo_name);
    write("call to exchange clr " + juce::String(lane));
    write_record(state.override_clrs[lane], OverrideClr(colour));
}

void Manager::exchange_timbre_params(int lane, const TimbreParams& timbre, const juce::String& undo_name) {
    const ScopedEdit edit(*state_lock, *undo_manager, undo_name);
    write("call to exchange timbre params " + juce::String(lane));
    write_record(state.timbre_params[lane], timbre);
}

// Takes the curve from the resolved source but the flag from the current envelope: a homogenized
// lane stays homogenized even if `org_act` is not marked so.
void Manager::reset_env_to_original(int lane, const juce::String& undo_name) {
    const ScopedEdit edit(*state_lock, *undo_manager, undo_name);
    write("call to homogenize lane " + juce::String(lane));
    write_env(lane, resolved[lane]->org_act, is_homogenized(lane));
}

void Manager::set_homogenized(int lane, bool homogenized, const juce::String& undo_name) {
    const ScopedEdit edit(*state_lock, *undo_manager, undo_name);
    write("call to homogenize lane " + juce::String(lane));
    write_env(lane, get_env(lane), homogenized);
}

// One lock and one transaction span the loop, so a snapshot cannot fall between two lanes, and
// with a name a single undo reverts them all.
void Manager::set_homogenized_for_all_lanes(bool homogenized, const juce::String& undo_name) {
    const ScopedEdit edit(*state_lock, *undo_manager, undo_name);
    for (int lane = 0; lane < NUM_LANES; ++lane)
        write_env(lane, get_env(lane), homogenized);
}

// The pitch is stored unchecked; `get_ref_pitch` passes over a value that is not a usable
// frequency and takes the source's pitch instead.
void Manager::set_ref_pitch(int lane, double pitch_hz) {
    const ScopedEdit edit(*state_lock, *undo_manager, "change ref pitch for layer " + juce::String(lane));
    write("call to set ref pitch for layer " + juce::String(lane));
    write_record(state.ref_pitches[lane], RefPitch(pitch_hz));
}

void Manager::set_ref_pitch_for_all_lanes(double pitch_hz) {
    const ScopedEdit edit(*state_lock, *undo_manager, "change ref pitch for all layers");
    for (int lane = 0; lane < NUM_LANES; ++lane)
        write_record(state.ref_pitches[lane], RefPitch(pitch_hz));
}

LaneSrc Manager::get_lane_src(int lane) const {
    return *resolved[lane];
}

// The caller's pointer keeps this record alive after the lane has moved on to another source.
std::shared_ptr<const LaneSrc> Manager::share_lane_src(int lane) const {
    return resolved[lane];
}

LaneSrcDesc Manager::get_lane_src_desc(int lane) const {
    return resolved[lane]->desc;
}

bool Manager::is_lane_resolved(int lane) const {
    return resolved[lane]->is_complete();
}

bool Manager::has_unresolved_lane() const {
    return !std::ranges::all_of(resolved, &LaneSrc::is_complete);
}

Activation Manager::get_env(int lane) const {
    return *state.envs[lane];
}

ActivationSummary Manager::get_env_summary(int lane) const {
    return state.envs[lane]->summarize(ENV_SUMMARY_SEGMENTS, ENV_SUMMARY_SAMPLES_PER_SEGMENT);
}

bool Manager::is_homogenized(int lane) const {
    return state.envs[lane]->is_homogenized;
}

TimbreParams Manager::get_timbre_params(int lane) const {
    return *state.timbre_params[lane];
}

OverrideClr Manager::get_override_clr(int lane) const {
    return *state.override_clrs[lane];
}

juce::Colour Manager::get_lane_clr(int lane) const {
    return state.override_clrs[lane]->or_else(resolved[lane]->desc.clr);
}

juce::Colour Manager::get_tinted_lane_clr(int lane) const {
    return state.timbre_params[lane]->tint_colour(get_lane_clr(lane));
}

double Manager::get_ref_pitch(int lane) const {
    const double pitch_hz = state.ref_pitches[lane]->pitch;
    return is_usable_frequency(pitch_hz) ? pitch_hz : get_src_ref_freq(lane);
}

double Manager::get_src_ref_freq(int lane) const {
    return usable_pitch(resolved[lane]->desc.origin_pitch);
}

// The lock is held across all four reads, so they belong to the same state and no edit falls
// between them. The getters called here take no lock themselves.
LaneSnapshot Manager::take_snapshot(int lane) const {
    const LockWithCounter::Guard guard(*state_lock);
    return {resolved[lane], state.envs[lane], get_timbre_params(lane).finite(), get_ref_pitch(lane)};
}

bool Manager::request_homogenized(int lane, const std::function<bool()>& should_stop) {
    return homogenize(lane, take_snapshot(lane), should_stop);
}

// Works from the snapshot alone, so edits made meanwhile do not change the job's settings. The
// casts to float stay finite, because `take_snapshot` has zeroed each amount that would not.
bool Manager::homogenize(int lane, const LaneSnapshot& snapshot, const std::function<bool()>& should_stop) {
    const auto& desc = snapshot.source->desc;
    const HomogenizeSettings settings{.straighten = static_cast<float>(snapshot.timbre.straighten),
                                      .detail = static_cast<float>(snapshot.timbre.detail),
                                      .noise = static_cast<float>(snapshot.timbre.noise),
                                      .organic = static_cast<float>(snapshot.timbre.organic),
                                      .keep_phase = !snapshot.env->is_homogenized,
                                      .pitch_hz = usable_pitch(desc.origin_pitch),
                                      .sample_rate = usable_sample_rate(desc.origin_sample_rate)};
    // Passes the address of the samples along with shared ownership of the source that contains
    // them, so the source stays alive for as long as that pointer is held.
    return homo_lanes[lane]->start_homogenize_job(lane, desc.uuid, settings,
                                                  {snapshot.source, &snapshot.source->samples}, should_stop);
}

// A null `left` in the result means that the work was stopped; otherwise `left` is set, even for
// an empty source.
PlayableLane Manager::get_playable_lane(int lane, const std::function<bool()>& should_stop) {
    const auto snapshot = take_snapshot(lane);
    // Homogenizing takes a transform of up to 2^20 points for each channel. A lane that mixes in none of it, as every
    // lane of a drop does, is made without, and homogenized once an edit of its timbre or envelope asks for it, while
    // the lane as it was plays on.
    const bool homogenizes = mixes_in_homogenized(snapshot);
    if (homogenizes)
        homogenize(lane, snapshot, should_stop);
    if (should_stop())
        return {};

    const auto& own = snapshot.source->samples;
    const juce::Array<float> none;
    const auto& left = homogenizes ? homo_lanes[lane]->left : none;
    const auto& right = homogenizes ? homo_lanes[lane]->right : none;
    PlayableLane playable{build_playable_sample(snapshot, own.left, left),
                          own.is_stereo() ? build_playable_sample(snapshot, own.right, right) : nullptr,
                          snapshot.source->desc.uuid};
    // `left` and `right` can refer to arrays inside the HomoLane, so it is released only after
    // both mixes are built.
    homo_lanes[lane]->release();
    return playable;
}

} // namespace zent
