#pragma once

#include "params/dyn_params.h"
#include "state/object_ids.h"

#include <juce_data_structures/juce_data_structures.h>

#include <map>

namespace zent {

/// The kinds of node that a strip holds (effects, modulation sources), each known by the type of its default tree, with
/// a display name and a `Payload` that makes its live object. Filled at start-up and then only read. Message thread.
template <typename Payload>
class TypeRegistry {
public:
    struct Entry {
        juce::ValueTree default_tree;
        juce::String display_name; ///< As the user reads it.
        Payload payload{};
    };

    /// In the order of registration.
    const juce::StringArray& get_types() const { return types; }
    bool has_type(const juce::String& type) const { return entries.contains(type); }

    /// An empty entry for an unknown type.
    Entry get_entry(const juce::String& type) const {
        const auto found = entries.find(type);
        return found == entries.end() ? Entry{} : found->second;
    }

    /// Empty for an unknown type.
    juce::String get_display_name(const juce::String& type) const { return get_entry(type).display_name; }

    /// A copy of the default tree with fresh object ids throughout; invalid for an unknown type.
    juce::ValueTree make_default_tree(const juce::String& type) const {
        return has_type(type) ? renew_object_ids(get_entry(type).default_tree.createCopy()) : juce::ValueTree();
    }

    /// Gives a stored tree exactly the parameters of its type. False, with nothing changed, for an unknown type.
    bool sanitize_tree(juce::ValueTree tree) const {
        const auto type = tree.getType().toString();
        if (!has_type(type))
            return false;
        sync_dyn_params(tree, get_entry(type).default_tree);
        return true;
    }

protected:
    ~TypeRegistry() = default;

    /// A second entry of one type replaces the first and keeps its place.
    void add(Entry entry) {
        const auto type = entry.default_tree.getType().toString();
        types.addIfNotAlreadyThere(type);
        entries[type] = std::move(entry);
    }

private:
    juce::StringArray types;
    std::map<juce::String, Entry> entries;
};

} // namespace zent
