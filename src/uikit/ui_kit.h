#pragma once

#include "core/signal.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace zent {

class ParamRegistry;

/// The components of one layout, by id: those that code registers, and those that the `LayoutReader` generates.
/// Message thread.
///
/// Register the root under the kit's name and every component that the text names, hand the kit to the reader, then
/// call `sync_all`.
class UiKit : public virtual Receiver {
public:
    /// The name selects the definition in the layout text.
    explicit UiKit(juce::String name);
    ~UiKit() override;

    /// Registers a `Layoutable` that code made; if `owned`, the kit deletes it. An id stays with its first component,
    /// and a later one is neither registered nor owned.
    void add(const juce::String& id, juce::Component* component, bool owned);

    /// Constructs a component that the kit owns, and registers it.
    template <typename T, typename... Args>
    T& make(const juce::String& id, Args&&... args) {
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        owned_components.push_back(component);
        add(id, component.get(), false);
        return *component;
    }

    /// For the reader. A kept component survives `clear_generated`. If the id is reserved, the new one is dropped.
    void add_generated(const juce::String& id, std::unique_ptr<juce::Component> component, bool keep);

    /// Deletes the generated components that are not kept. Their children are detached first.
    void clear_generated();

    /// Whether the id belongs to a component that outlasts the next application of the layout.
    bool is_reserved_id(const juce::String& id) const { return reserved_ids.contains(id); }

    /// Null for an unknown id; logs nothing.
    juce::Component* find(const juce::String& id) const;

    /// Null, and an error in the log, unless the id names a `T`.
    template <typename T>
    T* get(const juce::String& id) const {
        auto* found = dynamic_cast<T*>(find(id));
        if (found == nullptr)
            log_failed_lookup(id);
        return found;
    }

    /// Every registered `T`, sorted by id.
    template <typename T>
    std::vector<T*> find_all() const {
        std::vector<T*> all;
        for (const auto& [id, component] : components)
            if (auto* found = dynamic_cast<T*>(component.getComponent()))
                all.push_back(found);
        return all;
    }

    /// Empty unless the kit owns the component and keeps it across applications of the layout.
    std::shared_ptr<juce::Component> find_owned(const juce::String& id) const;

    /// Makes one registered component the last child of another. An unknown id is logged.
    void attach(const juce::String& parent_id, const juce::String& child_id);

    /// Binds every `Syncable` that names a parameter: one of the host's, or else one of the effect or source `tree`.
    void sync_all(const juce::ValueTree& tree, ParamRegistry& registry);

    const juce::String name;

    /// Width over height, from the layout's ASPECT_RATIO line.
    float aspect_ratio = 1.0f;

    Signal<> _on_dtor{"UiKit_on_dtor"};
    Signal<> before_layout;
    Signal<> after_layout;

private:
    static void log_failed_lookup(const juce::String& id);

    /// False if the id was taken.
    bool register_component(const juce::String& id, juce::Component& component);

    std::map<juce::String, juce::Component::SafePointer<juce::Component>> components;
    std::set<juce::String> reserved_ids;
    std::vector<std::shared_ptr<juce::Component>> owned_components;
    std::vector<std::unique_ptr<juce::Component>> generated;
};

} // namespace zent
