// How the manager follows its tree, and the form in which it keeps the sources there.

#include "lanes/lane_src_state_manager.h"

#include "lanes/homo_lane.h"
#include "lanes/lane_src_resolver.h"
#include "lanes/lane_src_state_in_vt.h"
#include "state/zent_undo_manager.h"
#include "vocabulary/lane_ids.h"
#include "vocabulary/product.h"

#include <algorithm>

namespace zent {

using Manager = LaneSrcStateManager;

// What sets one kind of record apart: the beginning of its property names, the text to log, the
// method that applies a stored value, and the switch that shields it from a load. `prefix` is a
// reference, so the identifier has to outlive the table.
struct Manager::RecordKind {
    const juce::Identifier& prefix;
    const char* received_text;
    void (Manager::*apply)(int lane, const juce::var& stored);
    bool Manager::*lock;
};

// Compares only the beginning of the name; the caller checks the lane number. The first match
// wins, so a new prefix must not begin with one that stands earlier in the table.
const Manager::RecordKind* Manager::find_kind(const juce::Identifier& property) {
    static const RecordKind KINDS[] = {
        {ids::TARVO_LANE_SOURCES, "Received new lane source for lane ", &Manager::apply_lane_src,
         &Manager::lock_timbres},
        {ids::TARVO_LANE_ENVS, "Received new envelope for lane ", &Manager::apply_env, &Manager::lock_envs},
        {ids::TARVO_OVERRIDE_CLRS, "Received manual clr for lane ", &Manager::apply_override_clr,
         &Manager::lock_timbres},
        {ids::TARVO_LANE_TIMBRE_PARAMS, "Received timbre params for lane ", &Manager::apply_timbre_params,
         &Manager::lock_timbres},
        {ids::TARVO_LANE_REF_PITCH, "Received ref-pitch for layer ", &Manager::apply_ref_pitch, &Manager::lock_timbres},
    };
    for (const auto& kind : KINDS)
        if (property.toString().startsWith(kind.prefix))
            return &kind;
    return nullptr;
}

// The tree is built from `state`, and `resolved` starts out sharing its sources, so `state` has to
// stay declared before both. From the start the tree thus has a property for each record.
Manager::LaneSrcStateManager(std::shared_ptr<LockWithCounter> lock, std::shared_ptr<LaneSrcResolver> lane_resolver,
                             ZentUndoManager* undo, const Logging& owner)
    : TheState::Part(ids::TARVO_LANE_SOURCE_STATE), Logging(owner),
      tree(lane_src_state_to_vt(state, ids::TARVO_LANE_SOURCE_STATE)), undo_manager(undo), state_lock(std::move(lock)),
      resolver(std::move(lane_resolver)), resolved(state.lane_srcs) {
    for (int lane = 0; lane < NUM_LANES; ++lane)
        homo_lanes.add(std::make_shared<HomoLane>(owner));
}

Manager::~LaneSrcStateManager() {
    unlink_all();
}

void Manager::on_state_property_changed(juce::ValueTree& changed, const juce::Identifier& property) {
    const juce::String complaint = "LaneSrcState::state_change_property_changed called with invalid ";
    if (changed != tree)
        return error(complaint + "parent '" + changed.getType().toString() + "'");

    // "abc_4" gives lane 4.
    const int lane = property.toString().fromLastOccurrenceOf("_", false, false).getIntValue();
    const auto* kind = find_kind(property);
    if (kind == nullptr || !juce::isPositiveAndBelow(lane, NUM_LANES))
        return error(complaint + "property '" + property.toString() + "'");

    const LockWithCounter::Guard guard(*state_lock);
    // `write_lane_sources` sets this while it puts a source into its other form. Going on would
    // read the source again and announce a change that is none.
    if (lane == ignored_lane)
        return write("ignored lidx " + juce::String(lane));

    const juce::var stored = tree[property];
    if (!stored.isArray()) {
        // JUCE takes a 0 or false for equal to any list, so such damage would swallow all later edits and loads.
        const auto defaults = lane_src_state_to_vt(LaneSrcState(), tree.getType());
        if (defaults.hasProperty(property)) {
            // This leads back into this method with a proper list, and that call applies the
            // record; hence the return. No undo step is made, so undo cannot bring the damage back
            // by this route.
            tree.setProperty(property, defaults[property], nullptr);
            return;
        }
    }

    write(kind->received_text + juce::String(lane));
    (this->*kind->apply)(lane, stored);
}

void Manager::apply_lane_src(int lane, const juce::var& stored) {
    const auto received = std::make_shared<LaneSrc>(record_from_var<LaneSrc>(stored));
    // Has to come before `resolve`, which hands back this same object when it is complete or no
    // good file is found.
    received->org_act.update_lookup();
    take_resolved(lane, resolver->resolve(received));
    if (!is_lane_resolved(lane))
        write("LaneManager: received unresolved lane source " + juce::String(lane) + " with ID " + received->desc.uuid);
}

// Call it under the state lock. `resolved` gets the source as it is, while `state` gets the form
// that the embed switch asks for. The tree is not touched here; `write_lane_sources` brings it
// into line.
void Manager::take_resolved(int lane, std::shared_ptr<LaneSrc> source) {
    state.lane_srcs.set(lane, embed_samples ? source : make_lane_src_with_desc(*source));
    resolved.set(lane, source);
    write("Set new lane source for " + juce::String(lane));
    announce(lane,
             {&_on_lane_Src_changed, &_on_lane_changed, &_on_grain_src_needs_update, &_on_timbre_view_needs_update});
}

void Manager::apply_env(int lane, const juce::var& stored) {
    const auto env = std::make_shared<Activation>(record_from_var<Activation>(stored));
    env->update_lookup();
    state.envs.set(lane, env);
    write("Set new envelope for " + juce::String(lane));
    announce(lane, {&_on_env_changed, &_on_lane_changed, &_on_grain_src_needs_update});
}

void Manager::apply_override_clr(int lane, const juce::var& stored) {
    state.override_clrs.set(lane, std::make_shared<OverrideClr>(record_from_var<OverrideClr>(stored)));
    write("Set new clr for " + juce::String(lane));
    announce(lane, {&_on_lane_changed, &_on_timbre_view_needs_update});
}

void Manager::apply_timbre_params(int lane, const juce::var& stored) {
    state.timbre_params.set(lane, std::make_shared<TimbreParams>(record_from_var<TimbreParams>(stored)));
    write("Set new timbre params for " + juce::String(lane));
    announce(lane, {&_on_timbre_params_changed, &_on_grain_src_needs_update, &_on_lane_changed,
                    &_on_timbre_view_needs_update});
}

void Manager::apply_ref_pitch(int lane, const juce::var& stored) {
    state.ref_pitches.set(lane, std::make_shared<RefPitch>(record_from_var<RefPitch>(stored)));
    write("Set new ref pitch for " + juce::String(lane));
    announce(lane,
             {&_on_ref_pitch_changed, &_on_grain_src_needs_update, &_on_lane_changed, &_on_timbre_view_needs_update});
}

// Signals held back are dropped, not queued. The `apply_` methods come here under the state lock,
// so receivers then run with it held.
void Manager::announce(int lane, std::initializer_list<Signal<int>*> signals) {
    if (!signals_suspended)
        for (auto* signal : signals)
            signal->emit(lane);
}

void Manager::set_signals_suspended(bool suspended) {
    // Set before the loop, so that suspending emits nothing and resuming emits all: 7 signals for
    // 6 lanes make 42 calls, even if nothing changed meanwhile.
    signals_suspended = suspended;
    for (int lane = 0; lane < NUM_LANES; ++lane)
        announce(lane, {&_on_lane_Src_changed, &_on_lane_changed, &_on_timbre_params_changed, &_on_env_changed,
                        &_on_grain_src_needs_update, &_on_timbre_view_needs_update, &_on_ref_pitch_changed});
}

// A single unknown property refuses the whole node and is noted for the user. A node of the wrong
// type without such a property is refused without a note.
bool Manager::accepts_tree(const juce::ValueTree& loaded) {
    // A damaged name may be of any length; this much tells which it is.
    constexpr int MAX_SHOWN_NAME_LENGTH = 64;
    for (int i = 0; i < loaded.getNumProperties(); ++i)
        if (const auto name = loaded.getPropertyName(i); find_kind(name) == nullptr) {
            left_out.add("the loaded lanes (their node holds the unknown property '" +
                         name.toString().substring(0, MAX_SHOWN_NAME_LENGTH) + "')");
            return false;
        }
    return loaded.hasType(ids::TARVO_LANE_SOURCE_STATE);
}

// Only judges the node. The records are filled by `on_state_property_changed`.
bool Manager::read_tree(juce::ValueTree loaded) {
    return accepts_tree(loaded);
}

bool Manager::accepts_property(juce::ValueTree&, const juce::Identifier& property) {
    const auto* kind = find_kind(property);
    // The locks count only during a load, so edits and undo pass at other times. With `lock_envs`
    // alone, a loaded envelope is refused but a loaded source accepted.
    return !(loading && kind != nullptr && this->*kind->lock);
}

void Manager::on_load_begin() {
    loading = true;
    left_out.clear();
}

void Manager::on_load_end() {
    loading = false;

    // Loading the same patch again changes no property, but a file that was missing may be there by now.
    const LockWithCounter::Guard guard(*state_lock);
    // Asking for the path first spares the log an error for each file that is still missing. The
    // result is checked as well, because `resolve` returns the incomplete source when the file is
    // no good.
    for (int lane = 0; lane < NUM_LANES; ++lane)
        if (!is_lane_resolved(lane) && resolver->find_file(resolved[lane]->desc).isNotEmpty())
            if (auto found = resolver->resolve(resolved[lane]); found->is_complete())
                take_resolved(lane, std::move(found));
}

void Manager::before_save() {
    write_lane_sources(nullptr);
}

void Manager::set_embed_samples(bool embed) {
    const LockWithCounter::Guard guard(*state_lock);
    // Without this return an unchanged switch would still leave an undo step behind.
    if (embed == embed_samples)
        return;

    // `write_lane_sources` reads the switch, so it has to be set first.
    embed_samples = embed;
    undo_manager->begin_transaction(embed ? "Add sample data to patch"
                                          : "remove and externalize sample data from patch");
    write_lane_sources(undo_manager);
    undo_manager->end_transaction();
}

void Manager::write_lane_sources(juce::UndoManager* undo) {
    const LockWithCounter::Guard guard(*state_lock);
    for (int lane = 0; lane < NUM_LANES; ++lane) {
        const auto source = resolved[lane];
        // With embedding on, the resolver is not asked at all. With it off, the samples leave the
        // tree only once a file is known to hold them; after a failed store they stay in the tree,
        // or they would be lost on saving. A source that has no samples is written as a
        // description.
        const bool keeps_samples = embed_samples || resolver->store(source, recording_path_of(*source)) ==
                                                        LaneSrcResolver::StoreResult::FAILED;
        const auto form = keeps_samples ? source : make_lane_src_with_desc(*source);

        const juce::ScopedValueSetter<int> ignoring(ignored_lane, lane);
        // The place in the tree is found by the address of the record now in `state`, so that
        // record may be replaced only after this call.
        LaneSrcStateInVT(tree, &state).set(state.lane_srcs[lane], *form, undo);
        state.lane_srcs.set(lane, form);
    }
}

// An empty path is no error: the file is then named by the identifier alone.
juce::String Manager::recording_path_of(const LaneSrc& source) const {
    const auto found = recording_paths.find(source.desc.uuid);
    return found != recording_paths.end() ? found->second : juce::String();
}

} // namespace zent
