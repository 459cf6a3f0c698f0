#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <map>
#include <memory>

namespace zent {

class FxHolder;
class ParamRegistry;
struct Playhead;

/// Builds the slots of one effect type.
class IRackFx {
public:
    virtual ~IRackFx() = default;

    /// A new, unprepared slot that follows the parameters of `fx_tree`.
    virtual std::shared_ptr<FxHolder> create_holder(const juce::ValueTree& fx_tree, const ParamRegistry& params,
                                                    std::shared_ptr<const Playhead> playhead) const = 0;
};

/// The effect types, each known by the type of its state tree. Filled at start-up and then only read. Message thread.
class FxRegistry {
public:
    struct Entry {
        juce::ValueTree default_tree;
        juce::String name; ///< As the user reads it.
    };

    /// `RackFx` is an `IRackFx` with a static `NAME` and `make_tree()`.
    template <typename RackFx>
    void register_fx() {
        add({RackFx::make_tree(), RackFx::NAME}, std::make_shared<RackFx>());
    }

    /// In the order of registration.
    const juce::StringArray& get_types() const { return types; }
    bool has_type(const juce::String& type) const { return registrations.contains(type); }

    // For an unknown type these give an empty, invalid or null result.
    Entry get_entry(const juce::String& type) const;
    juce::String get_display_name(const juce::String& type) const { return get_entry(type).name; }
    /// With fresh object ids throughout.
    juce::ValueTree make_default_tree(const juce::String& type) const;
    std::shared_ptr<FxHolder> create_holder(const juce::ValueTree& fx_tree, const ParamRegistry& params,
                                            std::shared_ptr<const Playhead> playhead) const;

    /// Gives a stored effect exactly the parameters of its type. False, with nothing changed, for an unknown type.
    bool sanitize_tree(juce::ValueTree fx_tree) const;

private:
    struct Registration {
        Entry entry;
        std::shared_ptr<const IRackFx> prototype;
    };

    void add(Entry entry, std::shared_ptr<const IRackFx> prototype);

    juce::StringArray types;
    std::map<juce::String, Registration> registrations;
};

} // namespace zent
