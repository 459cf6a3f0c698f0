#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace zent {

// These work the pop-up menu that is open; once a sub-menu has been chosen, that one. Message thread.

struct MenuEntry {
    juce::String text;
    bool enabled = false;
    bool ticked = false;
    bool has_sub_menu = false;
};

bool is_menu_open();

/// Without separators. Empty if no menu is open.
std::vector<MenuEntry> menu_entries();
juce::StringArray menu_texts();

/// Opens the entry's sub-menu, or triggers the entry and delivers the result. Fails the test unless there is an
/// enabled entry with the text.
void choose_from_menu(const juce::String& text);

/// Closes all menus as Escape would, and delivers that.
void dismiss_menus();

} // namespace zent
