#include "widgets/popups.h"

namespace zent {

Popups::~Popups() {
    close_all();
}

std::function<bool()> Popups::watch(Receiver& owner) {
    return [this, weak_self = juce::WeakReference<Receiver>(this), weak_owner = juce::WeakReference<Receiver>(&owner)] {
        return weak_self != nullptr && !closing && weak_owner != nullptr;
    };
}

void Popups::show_menu(juce::PopupMenu menu, const juce::PopupMenu::Options& options, Receiver& owner,
                       std::function<void(int)> on_closed) {
    if (closing)
        return;

    // JUCE posts an item's action after the menu has gone, so dismissing the menu is not enough.
    for (juce::PopupMenu::MenuItemIterator items(menu, true); items.next();)
        if (auto& action = items.getItem().action; action != nullptr)
            action = guard(owner, action);

    if (on_closed != nullptr)
        menu.showMenuAsync(options, std::function<void(int)>(guard(owner, std::move(on_closed))));
    else
        menu.showMenuAsync(options);
}

void Popups::close(const void* popup) {
    const auto found = std::ranges::find(kept, popup, [](const auto& owned) -> const void* { return owned.get(); });
    if (found == kept.end())
        return;

    // Its destructor may open or close others, so it leaves the list before it dies.
    const auto dying = std::move(*found);
    kept.erase(found);
}

void Popups::close_all() {
    if (!std::exchange(closing, true))
        juce::PopupMenu::dismissAllActiveMenus();
    while (!kept.empty())
        close(kept.back().get());
}

} // namespace zent
