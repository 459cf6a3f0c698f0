// How the state holder saves and loads.

#include "state/the_state.h"

#include "core/file_input.h"
#include "core/scoped_call.h"
#include "state/parameter_state.h"
#include "state/state_bytes.h"
#include "storage/file_names.h"
#include "storage/locations.h"
#include "storage/tree_reader.h"
#include "storage/whole_file.h"
#include "vocabulary/state_ids.h"

#include <algorithm>
#include <unordered_set>

namespace zent {
namespace {

constexpr auto LOAD_TRANSACTION = "switch sound";
constexpr auto INVALID_FORMAT = "Can't load - invalid format!";

void set_patch_filename(const juce::ValueTree& state, const juce::String& path) {
    state.getChildWithName(ids::PARTS).setProperty(ids::PATCH_FILENAME, path, nullptr);
}

} // namespace

void TheState::write_state(juce::MemoryBlock& destination, bool as_xml) {
    const auto pending = get_pending_load();
    destination = state_to_bytes(pending ? pending->state : prepare_snapshot(), as_xml);
}

bool TheState::save_patch(const juce::File& file) {
    if (touches_factory_content(file)) {
        const auto text = "Can't save over the factory content: " + file.getFullPathName();
        report_error(text, text);
        return false;
    }

    const auto name = file.getFileNameWithoutExtension();
    const auto patch = prepare_snapshot();
    auto parts = patch.getChildWithName(ids::PARTS);
    parts.setProperty(ids::DIRTY, false, nullptr);
    parts.setProperty(ids::PATCH_NAME, make_legal_name(name, DEFAULT_PATCH_NAME), nullptr);
    parts.removeProperty(ids::PATCH_FILENAME, nullptr);

    file.getParentDirectory().createDirectory();
    const auto bytes = state_to_bytes(patch, false);
    if (const auto outcome = write_file_wholly(file, bytes.getData(), bytes.getSize()); !outcome.was_ok()) {
        report_failed_save(file, outcome);
        return false;
    }

    const auto success = "Successfully wrote current state as '" + file.getFileName() + "'";
    write(success);
    user_message.post_info(success);

    const LockWithCounter::Guard guard(*state_lock);
    set_patch_name(name, false);
    parts_tree.setProperty(ids::PATCH_FILENAME, file.getFullPathName(), &undo_manager);
    patch_file = file; // So that stepping through the list goes on from here.
    set_dirty(false);
    _on_patch_saved.emit(file);
    return true;
}

juce::ValueTree TheState::prepare_snapshot() {
    const LockWithCounter::Guard guard(*state_lock);
    {
        const juce::ScopedValueSetter<bool> preparing(is_preparing_save, true);
        call_listeners([](Listener& listener) { listener.before_save(); });
    }
    return parameter_state.snapshot();
}

void TheState::read_state(const void* data, int size, bool as_xml) {
    juce::ValueTree state;
    if (as_xml) {
        const auto xml = xml_from_state_bytes(data, size);
        const auto type = parameter_state.state.getType().toString();
        if (xml == nullptr)
            return report_error("can't load plugin state as it is empty", INVALID_FORMAT);
        if (!xml->getTagName().equalsIgnoreCase(type))
            return report_error("con't load plugin state as it has wrong type - no tag '" + type + "'",
                                "Can't load - invalid format");
        state = juce::ValueTree::fromXml(*xml);
    } else if (size > 0) {
        state = read_tree(data, static_cast<std::size_t>(size));
    }

    if (check_state(state)) {
        set_patch_filename(state, {});
        apply_state(state, LOAD_TRANSACTION);
    }
}

void TheState::apply_state(juce::ValueTree state, juce::String transaction_name) {
    if (!check_state(state))
        return;

    if (juce::MessageManager::existsAndIsLockedByCurrentThread() || (is_validator_host && !has_open_editor())) {
        set_pending_load(std::nullopt);
        load(state, transaction_name, {});
    } else {
        set_pending_load(PendingLoad{std::move(state), std::move(transaction_name)});
        triggerAsyncUpdate();
    }
}

bool TheState::load_patch(const juce::File& file, bool keep_file) {
    return try_load_patch(file, keep_file) == PatchLoad::loaded;
}

PatchLoad TheState::try_load_patch(const juce::File& file, bool keep_file) {
    const auto bytes = read_file_bytes(file, MAX_TREE_FILE_BYTES);
    if (!bytes)
        return PatchLoad::unreadable;

    const auto patch = read_tree(*bytes);
    if (!check_state(patch))
        return PatchLoad::refused;

    set_patch_filename(patch, file.getFullPathName());
    // A file is what was saved, whatever mark it was written with.
    patch.getChildWithName(ids::PARTS).setProperty(ids::DIRTY, false, nullptr);
    set_pending_load(std::nullopt);
    load(patch, LOAD_TRANSACTION, keep_file ? file : patch_file);
    return PatchLoad::loaded;
}

bool TheState::check_state(const juce::ValueTree& state) {
    const bool has_parts = state.getChildWithName(ids::PARTS).isValid();
    if (!has_parts)
        report_error("can't set new plugin state - format error", INVALID_FORMAT);
    return has_parts;
}

/// Each text names what went wrong, so that the user knows what to do about it.
void TheState::report_failed_save(const juce::File& file, const WriteOutcome& outcome) {
    const auto path = file.getFullPathName();
    switch (outcome.problem) {
    case WriteProblem::incomplete:
        report_error("Can't save current state - could not write " + path + " completely",
                     "Save failed - the file could not be written completely, the disk may be full: " + path);
        break;
    case WriteProblem::not_replaced:
        report_error("Can't save current state - could not put the new file in place of " + path,
                     "Save failed - the written file could not replace " + path);
        break;
    case WriteProblem::none:
    case WriteProblem::no_access:
        report_error("Can't save current state - failed to open " + path,
                     "Save failed - no permission to access the file " + path);
        break;
    }
    error(outcome.detail);
}

void TheState::report_error(const juce::String& log_text, const juce::String& user_text) {
    error(log_text);
    user_message.post_error(user_text);
}

void TheState::load(const juce::ValueTree& state, const juce::String& transaction_name,
                    const juce::File& new_patch_file) {
    call_listeners([](Listener& listener) { listener.on_load_begin(); });

    bool took_everything = false;
    juce::StringArray left_out;
    {
        // Declared before the guard, so the listeners hear of the end after the lock is free, also after a throw.
        const ScopedCall end_load([this] { call_listeners([](Listener& listener) { listener.on_load_end(); }); });
        const LockWithCounter::Guard guard(*state_lock);
        undo_manager.begin_transaction(transaction_name);
        patch_file = new_patch_file;
        took_everything = load_parts(state.getChildWithName(ids::PARTS), left_out);
        reset_host_params();
        parameter_state.load_values(state);
        undo_manager.end_transaction();
    }
    report_left_out(left_out);

    // Once, when the load is over, and never again later: whatever changes after it, however soon, is unsaved. A state
    // that the host kept comes back with its mark, as changes that were never saved to a patch stay unsaved.
    const bool was_unsaved = state.getChildWithName(ids::PARTS)[ids::DIRTY];
    set_dirty(was_unsaved || !took_everything || !left_out.isEmpty());

    // A note that the state's maker left for the user, such as what a program that decomposed a recording for this
    // instance found in it: the editor that opens next shows it, as after a drop of its own. The parts take no such
    // property, so no save keeps it.
    if (const auto note = state.getChildWithName(ids::PARTS)[ids::NOTE_FOR_USER].toString();
        note.isNotEmpty() && juce::MessageManager::existsAndIsLockedByCurrentThread())
        user_message.post_error_for_display(note);
}

/// The next save would make the loss final, so the user hears of it while the loaded state stays unsaved.
void TheState::report_left_out(const juce::StringArray& left_out) {
    // Each kind is named once, so that many of one kind cannot hide another. A damaged state may hold thousands of
    // kinds: past the first few, the log names the rest in one line, and the editor only counts them.
    constexpr int MAX_NAMED = 8;
    // In one pass: JUCE's own removal of duplicates searches the rest of the list for each entry.
    juce::StringArray kinds;
    std::unordered_set<juce::String> seen;
    for (const auto& entry : left_out)
        if (seen.insert(entry).second)
            kinds.add(entry);
    if (kinds.isEmpty())
        return;

    juce::StringArray named(kinds.begin(), std::min(kinds.size(), MAX_NAMED));
    for (const auto& entry : named)
        error("Loaded without " + entry);
    if (const int unnamed = kinds.size() - named.size(); unnamed > 0) {
        error("Loaded without " + juce::StringArray(kinds.begin() + MAX_NAMED, unnamed).joinIntoString(", "));
        named.add(juce::String(unnamed) + " more");
    }
    if (has_open_editor())
        user_message.post_error("Loaded without " + named.joinIntoString(", "));
}

/// False when a part kept one of its own properties or left out some of what it was given: the state is then not what
/// was stored, and must not count as saved.
bool TheState::load_parts(const juce::ValueTree& loaded_parts, juce::StringArray& left_out) {
    // Later parts refer to nodes of earlier ones, so they are emptied first and filled last.
    for (int i = parts_tree.getNumChildren(); --i >= 0;)
        parts_tree.getChild(i).removeAllChildren(&undo_manager);

    set_patch_name(loaded_parts.getProperty(ids::PATCH_NAME, DEFAULT_PATCH_NAME), false);
    parts_tree.setProperty(ids::PATCH_FILENAME, loaded_parts[ids::PATCH_FILENAME].toString(), &undo_manager);
    if (const auto& id = loaded_parts[ids::OBJECT_ID]; id.isString())
        parts_tree.setProperty(ids::OBJECT_ID, id, &undo_manager);

    bool took_everything = true;
    for (const auto& tree : parts_tree) {
        const auto found = parts_by_type.find(tree.getType().toString());
        if (found == parts_by_type.end())
            continue;

        if (const auto loaded = loaded_parts.getChildWithName(tree.getType()); loaded.isValid())
            took_everything &= load_part(*found->second, loaded);
        found->second->complete_load();
        const auto left_out_of_part = found->second->take_left_out();
        took_everything &= left_out_of_part.isEmpty();
        left_out.addArray(left_out_of_part);
    }
    return took_everything;
}

/// False when the part kept any of its own properties.
bool TheState::load_part(Part& part, const juce::ValueTree& loaded) {
    if (!part.accepts_tree(loaded))
        return false;

    auto tree = part.get_tree();
    const auto defaults = default_state.getChildWithName(tree.getType());

    bool took_everything = true;
    for (int i = 0; i < defaults.getNumProperties(); ++i) {
        const auto name = defaults.getPropertyName(i);
        if (part.accepts_property(tree, name))
            tree.setProperty(name, loaded.getProperty(name, defaults[name].clone()), &undo_manager);
        else
            took_everything = false;
    }

    // The part may repair what it is shown, and the repaired children are the ones that enter the state.
    if (const auto repaired = loaded.createCopy(); part.read_tree(repaired))
        for (const auto& child : repaired)
            tree.appendChild(child.createCopy(), &undo_manager);
    return took_everything;
}

std::optional<TheState::PendingLoad> TheState::get_pending_load() const {
    const std::scoped_lock lock(pending_mutex);
    return pending_load;
}

void TheState::set_pending_load(std::optional<PendingLoad> new_load) {
    const std::scoped_lock lock(pending_mutex);
    pending_load = std::move(new_load);
}

void TheState::handleAsyncUpdate() {
    const auto pending = get_pending_load();
    if (!pending)
        return;

    // It stays pending until it has been applied in full, so that the host never reads an older state back.
    load(pending->state, pending->transaction_name, {});

    const std::scoped_lock lock(pending_mutex);
    if (pending_load && pending_load->state == pending->state)
        pending_load.reset();
}

} // namespace zent
