#pragma once

#include "core/lock_with_counter.h"
#include "core/log.h"
#include "core/signal.h"
#include "core/user_message.h"
#include "state/object_ids.h"
#include "state/state_listener.h"
#include "state/zent_undo_manager.h"

#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace zent {

class ParameterState;
struct WriteOutcome;

/// How loading a patch file went.
enum class PatchLoad {
    loaded,
    unreadable, ///< Missing, a folder, or not to be read. Nobody has been told yet.
    refused,    ///< Read, but no patch: the user has been told so.
};

/// Holds the instance's one state tree: the host parameters' nodes, then "PARTS" with one sub-tree for each part. It
/// tells listeners of changes, knows whether any are unsaved, and saves and loads the whole.
///
/// `write_state`, `read_state` and `apply_state` may be called on any thread. Everything else, and every signal,
/// belongs to the message thread, or to a thread that holds the message-manager lock.
class TheState : private juce::ValueTree::Listener, private juce::AsyncUpdater, public Receiver, public Logging {
public:
    using Listener = StateListener;
    using Part = StatePart;

    static constexpr auto DEFAULT_PATCH_NAME = "PRESET";

    /// What the holder needs from the rest of the instance. All of it must outlive the holder.
    struct Services {
        const Logging& log;
        std::shared_ptr<LockWithCounter> state_lock;
        ParameterState& parameter_state;
        ZentUndoManager& undo_manager;
        UserMessage& user_message;
        std::function<void()> reset_host_params; ///< Sets every host parameter to its default.
        std::function<bool()> has_open_editor;   ///< Called on any thread.
    };

    explicit TheState(Services services);
    ~TheState() override;

    /// The listener is not owned, and is forgotten when it dies.
    void add_listener(Listener* listener);

    /// Appends the part's tree to "PARTS", keeps a copy of it as the part's defaults, and adds the part as a listener.
    void add_part(Part* part);

    /// Whether there are unsaved changes. Every change of the tree sets the flag, undo and redo too.
    bool is_dirty() const;
    void set_dirty(bool dirty);

    juce::String get_patch_name() const;
    juce::String get_patch_filename() const;

    /// Stores the name, made fit for a file name, and returns it in that form.
    juce::String set_patch_name(const juce::String& name, bool own_transaction);

    /// Replaces the block's contents by the state, or by a loaded state that still waits to be applied.
    void write_state(juce::MemoryBlock& destination, bool as_xml);

    /// Applies a state that the host kept, with the unsaved mark it was kept with. Anything but a state is reported to
    /// the user and changes nothing.
    void read_state(const void* data, int size, bool as_xml);

    /// Makes `state` the current state in one undo step, tied to no patch file. A caller that does not hold the message
    /// thread does not wait: the state is applied there as soon as possible, unless a newer one comes first.
    void apply_state(juce::ValueTree state, juce::String transaction_name);

    /// Nothing changes when the file cannot be read or is no patch. `keep_file` makes it `patch_file`.
    PatchLoad try_load_patch(const juce::File& file, bool keep_file);
    bool load_patch(const juce::File& file, bool keep_file);

    /// Saves under the file's name and tells the user how it went. A failure changes neither the file nor the state.
    bool save_patch(const juce::File& file);

    /// The patch last loaded as the current one, or last saved: stepping to the previous or next one starts there.
    juce::File patch_file;

    /// While no editor is open, this host's states are applied on its own thread instead of being left pending.
    bool is_validator_host;

    Signal<bool> _on_unsaved_state_change{"TheState::_on_unsaved_state_change"};
    Signal<> _on_patch_name_change;
    Signal<juce::File> _on_patch_saved;
    Signal<> _on_patch_filename_change;

private:
    struct PendingLoad {
        juce::ValueTree state;
        juce::String transaction_name;
    };

    template <typename Call>
    void call_listeners(Call&& call);
    void mark_dirty();

    juce::ValueTree prepare_snapshot();
    bool check_state(const juce::ValueTree& state);
    void report_error(const juce::String& log_text, const juce::String& user_text);
    void report_failed_save(const juce::File& file, const WriteOutcome& outcome);
    void load(const juce::ValueTree& state, const juce::String& transaction_name, const juce::File& new_patch_file);
    bool load_parts(const juce::ValueTree& loaded_parts, juce::StringArray& left_out);
    void report_left_out(const juce::StringArray& left_out);
    bool load_part(Part& part, const juce::ValueTree& loaded);

    std::optional<PendingLoad> get_pending_load() const;
    void set_pending_load(std::optional<PendingLoad> new_load);
    void handleAsyncUpdate() override;

    void valueTreePropertyChanged(juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeChildAdded(juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved(juce::ValueTree& parent, juce::ValueTree& child, int index) override;
    void valueTreeChildOrderChanged(juce::ValueTree& parent, int old_index, int new_index) override;
    void valueTreeParentChanged(juce::ValueTree&) override;
    void valueTreeRedirected(juce::ValueTree&) override;

    std::shared_ptr<LockWithCounter> state_lock;
    ParameterState& parameter_state;
    ZentUndoManager& undo_manager;
    UserMessage& user_message;
    std::function<void()> reset_host_params;
    std::function<bool()> has_open_editor;

    juce::ValueTree parts_tree;
    juce::ValueTree default_state;
    juce::Array<Listener*> listeners;
    std::map<juce::String, Part*> parts_by_type;

    bool is_preparing_save = false;

    mutable std::mutex pending_mutex;
    std::optional<PendingLoad> pending_load;
};

/// A handler may add or destroy listeners, so this walks a copy and skips those that have gone.
template <typename Call>
void TheState::call_listeners(Call&& call) {
    for (auto* listener : juce::Array(listeners))
        if (listeners.contains(listener))
            call(*listener);
}

} // namespace zent
