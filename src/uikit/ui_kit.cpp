/*
 * Keeps components by id in one map of safe pointers, apart from their ownership, which lies in
 * `owned_components` for lasting ones and in `generated` for those the next layout replaces.
 * `reserved_ids` tells the two kinds apart, so clear_generated() can empty the second without
 * touching the first. Lookups, attach() and sync_all() work on the map alone.
 */
#include "uikit/ui_kit.h"

#include "params/param_registry.h"
#include "state/zent_undo_manager.h"
#include "uikit/layout/layoutable.h"
#include "uikit/sync/syncable.h"

namespace zent {

UiKit::UiKit(juce::String kit_name) : name(std::move(kit_name)) {}

UiKit::~UiKit() {
    _on_dtor.emit();
    unlink_all();
}

void UiKit::add(const juce::String& id, juce::Component* component, bool owned) {
    reserved_ids.insert(id);
    // The raw pointer starts a new shared ownership, so a component already held elsewhere must
    // come with `owned` false, as make() passes it.
    if (register_component(id, *component) && owned)
        owned_components.emplace_back(component);
}

void UiKit::add_generated(const juce::String& id, std::unique_ptr<juce::Component> component, bool keep) {
    // The reserved check comes first, so a refused component never reaches the map; returning
    // deletes it.
    if (is_reserved_id(id) || !register_component(id, *component))
        return;

    if (keep) {
        reserved_ids.insert(id);
        owned_components.push_back(std::move(component));
    } else {
        generated.push_back(std::move(component));
    }
}

bool UiKit::register_component(const juce::String& id, juce::Component& component) {
    const bool is_new = components.try_emplace(id, &component).second;
    component.setName(id);
    if (auto* layoutable = get<Layoutable>(id))
        layoutable->id = id;
    return is_new;
}

void UiKit::clear_generated() {
    for (const auto& component : generated) {
        // The name is the map key, set by register_component(). A generated component renamed
        // since then would leave its entry behind.
        components.erase(component->getName());
        component->removeAllChildren();
    }
    generated.clear();
}

juce::Component* UiKit::find(const juce::String& id) const {
    const auto found = components.find(id);
    // Also null if the component has been deleted since, as the safe pointer clears itself.
    return found != components.end() ? found->second.getComponent() : nullptr;
}

std::shared_ptr<juce::Component> UiKit::find_owned(const juce::String& id) const {
    const auto found = std::ranges::find(owned_components, find(id), [](const auto& owned) { return owned.get(); });
    return found != owned_components.end() ? *found : nullptr;
}

void UiKit::attach(const juce::String& parent_id, const juce::String& child_id) {
    auto* parent = get<Layoutable>(parent_id);
    auto* child = get<juce::Component>(child_id);
    if (parent != nullptr && child != nullptr)
        parent->add_child(child);
}

void UiKit::sync_all(const juce::ValueTree& tree, ParamRegistry& registry) {
    // Null if the registry's manager is of another type; the widgets then bind without undo steps.
    auto* undo = dynamic_cast<ZentUndoManager*>(registry.get_undo_manager());
    for (auto* widget : find_all<Syncable>()) {
        if (widget->sync_to_id.isEmpty())
            continue;
        // A widget whose id finds no parameter keeps the binding it had.
        if (auto param = registry.get_for_owner(tree, widget->sync_to_id))
            widget->sync_to(std::move(param), undo);
    }
}

void UiKit::log_failed_lookup(const juce::String& id) {
    LogFile::static_error("uikit " + id + " failed");
}

} // namespace zent
