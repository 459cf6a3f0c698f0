#pragma once

#include <juce_core/juce_core.h>

namespace zent {

/// The layout text of the gallery. An id that ends in "_on", "_hover", "_down", "_disabled" or "_selected" asks the
/// gallery for that state.
juce::String gallery_text();

/// The rows of the table of buttons, as the endings of their ids.
inline const juce::StringArray BUTTON_STATES{"_off", "_hover", "_down", "_disabled", "_on", "_on_hover", "_on_down"};

/// The columns of symbol buttons, by their resources' names without "_svg".
inline const juce::StringArray SYMBOLS{"plus",          "power",     "back",       "next",    "search",
                                       "link",          "lock_open", "lock_close", "fav_on",  "fav_off",
                                       "burger_menu_2", "flip",      "flop",       "tri_fwd", "tri_down"};

} // namespace zent
