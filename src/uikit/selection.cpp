#include "uikit/selection.h"

namespace zent {

Selectable::~Selectable() {
    if (selected.get() == this)
        selected.set(nullptr);
    _on_dtor.emit();
    unlink_all();
}

SelectionGroup::SelectionGroup(juce::String group_name) : name(std::move(group_name)) {}

SelectionGroup::~SelectionGroup() {
    _on_dtor.emit();
    unlink_all();
    for (auto& member : members)
        if (member != nullptr)
            member->removeMouseListener(this);
}

void SelectionGroup::add(juce::Component* component) {
    auto* member = dynamic_cast<Selectable*>(component);
    jassert(member != nullptr);
    if (member == nullptr)
        return;

    std::erase_if(members, [](const auto& other) { return other == nullptr; });
    members.emplace_back(component);
    component->addMouseListener(this, true);

    member->selected.share_with(_the_selected);
    member->selected._on_change.connect(member, [member](Selectable* selected) {
        const bool now_selected = selected == member;
        if (std::exchange(member->is_selected, now_selected) != now_selected)
            member->on_selection_changed(now_selected);
    });
}

void SelectionGroup::mouseDown(const juce::MouseEvent& event) {
    auto* member = dynamic_cast<Selectable*>(event.eventComponent);
    _the_selected.set(member != nullptr ? member : event.eventComponent->findParentComponentOfClass<Selectable>());
}

} // namespace zent
