/*
 * Hands out selection groups by name, so that those who ask for the same name share one group.
 */
#include "uikit/ui_owner.h"

#include "uikit/selection.h"

namespace zent {

std::shared_ptr<SelectionGroup> UiOwner::get_selection_group(const juce::String& name) {
    // A new name first gets a null entry, filled just below.
    auto& group = selection_groups[name];
    if (group == nullptr)
        group = std::make_shared<SelectionGroup>(name);
    return group;
}

void UiOwner::add_to_selection_group(const juce::String& name, juce::Component* component) {
    get_selection_group(name)->add(component);
}

} // namespace zent
