#pragma once

#include "core/lock_with_counter.h"
#include "core/log.h"
#include "core/signal.h"
#include "lanes/lane_src_state.h"
#include "lanes/playable_lane.h"
#include "state/the_state.h"

#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace zent {

class HomoLane;
class LaneSrcResolver;
class ZentUndoManager;

/// The part of the state that holds each lane's source, envelope, colour, timbre and reference pitch.
///
/// Edits only write into the tree. The records follow from the tree's changes, so undo, redo and loading take the same
/// path as an edit. Everything is for the message thread unless it says otherwise. Lanes are 0 to 5.
class LaneSrcStateManager : public TheState::Part, public Receiver, public Logging {
public:
    LaneSrcStateManager(std::shared_ptr<LockWithCounter> lock, std::shared_ptr<LaneSrcResolver> lane_resolver,
                        ZentUndoManager* undo, const Logging& owner);
    ~LaneSrcStateManager() override;

    // Each signal carries the lane.
    Signal<int> _on_lane_Src_changed{"LaneSrcState::_on_lane_Src_changed"};
    Signal<int> _on_lane_changed{"LaneSrcState::_on_lane_changed"}; ///< Any record.
    Signal<int> _on_env_changed{"LaneSrcState::_on_env_changed"};
    Signal<int> _on_timbre_params_changed{"LaneSrcState::_on_timbre_params_changed"};
    Signal<int> _on_grain_src_needs_update{"LaneSrcState::_on_grain_src_needs_update"};   ///< Any but the colour.
    Signal<int> _on_timbre_view_needs_update{"LaneSrcState::_on_grain_src_needs_update"}; ///< Any but the envelope.
    Signal<int> _on_ref_pitch_changed{"LaneSrcState::_on_ref_pitch_changed"};

    bool lock_timbres = false; ///< Sources, timbres, reference pitches and colours outlast a load.
    bool lock_envs = false;    ///< Envelopes outlast a load.

    /// Whether the state carries the samples, or leaves them to lane-source files. A change is one undo step.
    void set_embed_samples(bool embed);
    bool get_embed_samples() const { return embed_samples; }

    /// Holds the signals back during a bulk change. Resuming emits every signal for every lane.
    void set_signals_suspended(bool suspended);

    // An edit is one undo step. With an empty undo name it joins the caller's transaction instead.

    /// Takes the source and its envelope, and drops the override colour.
    void set_lane_source(int lane, const LaneSrc& source, const juce::String& undo_name);
    /// Takes the source and drops the override colour; the envelope stays.
    void exchange_lane_src(int lane, const LaneSrc& source, const juce::String& undo_name);
    void exchange_env(int lane, const Activation& env, const juce::String& undo_name);
    /// Colour 0 means no override.
    void exchange_clr(int lane, juce::Colour colour, const juce::String& undo_name);
    void exchange_timbre_params(int lane, const TimbreParams& timbre, const juce::String& undo_name);
    void reset_env_to_original(int lane, const juce::String& undo_name);
    void set_homogenized(int lane, bool homogenized, const juce::String& undo_name);
    void set_homogenized_for_all_lanes(bool homogenized, const juce::String& undo_name);
    /// `RefPitch::UNSET` gives the lane the pitch of its source again.
    void set_ref_pitch(int lane, double pitch_hz);
    void set_ref_pitch_for_all_lanes(double pitch_hz);

    /// A copy with all samples; `share_lane_src` gives the same without copying.
    LaneSrc get_lane_src(int lane) const;
    std::shared_ptr<const LaneSrc> share_lane_src(int lane) const;
    LaneSrcDesc get_lane_src_desc(int lane) const;
    bool is_lane_resolved(int lane) const;
    bool has_unresolved_lane() const;
    Activation get_env(int lane) const;
    ActivationSummary get_env_summary(int lane) const;
    bool is_homogenized(int lane) const;
    TimbreParams get_timbre_params(int lane) const;
    OverrideClr get_override_clr(int lane) const;
    juce::Colour get_lane_clr(int lane) const;
    juce::Colour get_tinted_lane_clr(int lane) const;
    /// In Hz: the lane's own reference pitch, or else that of its source. Always a usable frequency.
    double get_ref_pitch(int lane) const;
    double get_src_ref_freq(int lane) const;

    // These two are for a lane's job thread, one call at a time for each lane, and can take seconds.

    /// Brings the lane's homogenized version up to date. True when a new one was computed.
    bool request_homogenized(int lane, const std::function<bool()>& should_stop);
    /// The lane's sound as it is now. Both channels are null when the work was stopped.
    PlayableLane get_playable_lane(int lane, const std::function<bool()>& should_stop);

    juce::ValueTree get_tree() override { return tree; }
    /// Refuses a node that holds anything but the lanes' records: none of it is applied, and the load says so.
    bool accepts_tree(const juce::ValueTree& loaded) override;
    juce::StringArray take_left_out() override { return std::exchange(left_out, {}); }
    bool read_tree(juce::ValueTree loaded) override;
    bool accepts_property(juce::ValueTree& live, const juce::Identifier& property) override;
    void on_state_property_changed(juce::ValueTree& changed, const juce::Identifier& property) override;
    void on_load_begin() override;
    void on_load_end() override;
    /// On the thread that saves. Puts the sources into the form that the embed switch asks for, without undo.
    void before_save() override;

private:
    struct RecordKind;
    /// Null for a name that is not that of a lane record.
    static const RecordKind* find_kind(const juce::Identifier& property);

    void apply_lane_src(int lane, const juce::var& stored);
    void apply_env(int lane, const juce::var& stored);
    void apply_override_clr(int lane, const juce::var& stored);
    void apply_timbre_params(int lane, const juce::var& stored);
    void apply_ref_pitch(int lane, const juce::var& stored);
    void take_resolved(int lane, std::shared_ptr<LaneSrc> source);
    void announce(int lane, std::initializer_list<Signal<int>*> signals);

    void write_lane_sources(juce::UndoManager* undo);
    template <class Record>
    void write_record(const std::shared_ptr<Record>& current, const Record& value);
    void write_env(int lane, Activation env, bool homogenized);

    LaneSnapshot take_snapshot(int lane) const;
    bool homogenize(int lane, const LaneSnapshot& snapshot, const std::function<bool()>& should_stop);

    // Records are replaced, never changed, and only under the state lock, which is what job threads read them under.
    LaneSrcState state;
    juce::ValueTree tree;
    ZentUndoManager* undo_manager;
    std::shared_ptr<LockWithCounter> state_lock;
    std::shared_ptr<LaneSrcResolver> resolver;
    LaneRecords<LaneSrc> resolved; ///< The sources with their samples, whichever form the tree holds.
    LaneRecords<HomoLane> homo_lanes;
    bool embed_samples = true;
    int ignored_lane = -1; ///< The lane whose source is being rewritten in another form, which is no change.
    bool signals_suspended = false;
    bool loading = false;
    juce::StringArray left_out; ///< By the load under way, for the user to hear of.

    /// By a source's id, the recording it was imported from, which names its file when it is stored. The tree drops
    /// the path, so it is kept here, under the state lock, also for a source that an undo or a drag brings back.
    std::map<juce::String, juce::String> recording_paths;
    juce::String recording_path_of(const LaneSrc& source) const;
};

} // namespace zent
