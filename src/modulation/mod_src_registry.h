#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <map>
#include <memory>

#include "modulation/mod_src.h"

namespace zent {

/// The types of modulation source: a default tree, a display name and a creator for each. A type's key is the type of
/// its trees. Message thread.
class ModSrcRegistry {
public:
    using Creator = std::function<std::shared_ptr<IModSrc>(juce::ValueTree tree, juce::String uuid, const ModSynth&)>;

    struct Entry {
        juce::ValueTree default_tree;
        juce::String display_name;
        Creator creator;
    };

    /// The display name is the type key.
    template <typename Source>
    void register_mod_src(const juce::ValueTree& default_tree) {
        add({default_tree, default_tree.getType().toString(),
             [](juce::ValueTree tree, juce::String uuid, const ModSynth& synth) {
                 return std::make_shared<Source>(tree, uuid, synth);
             }});
    }

    /// The live, initialised source for a tree whose parameters are registered; null for an unknown type.
    std::shared_ptr<IModSrc> create_mod_src(const juce::ValueTree& tree, const ModSynth& synth) const;

    /// A copy of the default tree with fresh object ids; invalid for an unknown type.
    juce::ValueTree make_default_tree(const juce::String& type) const;

    /// Gives a stored tree exactly the parameters of its type. False, and no change, for an unknown type.
    bool sanitize_tree(juce::ValueTree tree) const;

    bool has_type(const juce::String& type) const { return entries.contains(type); }
    juce::String get_display_name(const juce::String& type) const { return get_entry(type).display_name; }

    /// An empty entry for an unknown type.
    Entry get_entry(const juce::String& type) const;

    /// In the order of registration.
    juce::StringArray get_types() const { return type_keys; }

private:
    void add(Entry entry);

    juce::StringArray type_keys;
    std::map<juce::String, Entry> entries;
};

/// Registers the instrument's thirteen types, in the order in which the editor offers them.
void register_mod_src_types(ModSrcRegistry& registry);

} // namespace zent
