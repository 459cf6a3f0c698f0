/*
 * Reads and works the open menu through the accessibility handlers of its items, which each call
 * looks up afresh in the component that is modal at that moment. Listing copies what the handlers
 * say into plain entries, while choosing presses an item through its handler.
 */
#include "support/uikit/menus.h"

#include "support/messages.h"

#include <gtest/gtest.h>

namespace zent {

namespace {

/// A menu's components are private to JUCE, but they describe themselves to screen readers.
std::vector<juce::AccessibilityHandler*> open_menu_items() {
    std::vector<juce::AccessibilityHandler*> items;
    auto* window = juce::Component::getCurrentlyModalComponent();
    // Without a modal component the list is empty, so `is_menu_open` is false and
    // `choose_from_menu` fails the test.
    if (window == nullptr)
        return items;

    for (auto* child : window->getChildren()) {
        auto* handler = child->getAccessibilityHandler();
        if (handler != nullptr && dynamic_cast<juce::Button*>(child) == nullptr && handler->getTitle().isNotEmpty() &&
            handler->getCurrentState().isSelectable())
            items.push_back(handler);
    }
    return items;
}

MenuEntry entry_of(const juce::AccessibilityHandler& item) {
    return {item.getTitle(), item.getActions().contains(juce::AccessibilityActionType::press),
            item.getCurrentState().isChecked(), item.getActions().contains(juce::AccessibilityActionType::showMenu)};
}

} // namespace

bool is_menu_open() {
    return !open_menu_items().empty();
}

std::vector<MenuEntry> menu_entries() {
    std::vector<MenuEntry> entries;
    for (const auto* item : open_menu_items())
        entries.push_back(entry_of(*item));
    return entries;
}

juce::StringArray menu_texts() {
    juce::StringArray texts;
    for (const auto& entry : menu_entries())
        texts.add(entry.text);
    return texts;
}

void choose_from_menu(const juce::String& text) {
    for (const auto* item : open_menu_items()) {
        const auto entry = entry_of(*item);
        // A disabled entry does not end the search, so among entries with the same text the first
        // enabled one is chosen.
        if (entry.text != text || !entry.enabled)
            continue;

        item->getActions().invoke(juce::AccessibilityActionType::press);
        if (!entry.has_sub_menu)
            pump_messages();
        // The press can close the menu and leave the handlers in the list dangling, so the loop
        // must not go on; `entry` is a copy made before the press.
        return;
    }
    ADD_FAILURE() << "no enabled menu entry '" << text << "' among: " << menu_texts().joinIntoString(" | ");
}

void dismiss_menus() {
    juce::PopupMenu::dismissAllActiveMenus();
    pump_messages();
}

} // namespace zent
