/*
 * Replaces the `xQueryPointer` entry in JUCE's table of X11 functions with one that reports a
 * stored position and button mask. The first call keeps the real function, later calls only change
 * the answer, and stopping puts the real one back.
 */
#include "support/uikit/fake_pointer.h"

// JUCE calls Xlib through a table of function pointers. Its header needs all of these before it.
#include <X11/XKBlib.h>
#include <X11/Xcursor/Xcursor.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xinerama.h>
#include <X11/extensions/Xrandr.h>
#include <X11/extensions/Xrender.h>

#include <juce_gui_basics/native/x11/juce_linux_X11_Symbols.h>

namespace zent {

namespace {

juce::Point<int> position;
unsigned int button_mask = 0;
decltype(juce::X11Symbols::xQueryPointer) real_query = nullptr;

Bool fake_query(Display*, Window, Window*, Window*, int* x, int* y, int*, int*, unsigned int* mask) {
    *x = position.x;
    *y = position.y;
    *mask = button_mask;
    return True;
}

} // namespace

void fake_pointer(juce::Point<int> screen_position, juce::ModifierKeys buttons) {
    // X11 answers in physical pixels. On a single display at a scale of 2, the logical point (100,
    // 50) becomes (200, 100).
    position = juce::Desktop::getInstance().getDisplays().logicalToPhysical(screen_position);
    button_mask = (buttons.isLeftButtonDown() ? Button1Mask : 0) | (buttons.isRightButtonDown() ? Button3Mask : 0);
    // A second exchange would store `fake_query` as the real function, and the way back would be
    // lost.
    if (real_query == nullptr)
        real_query = std::exchange(juce::X11Symbols::getInstance()->xQueryPointer, fake_query);
}

void stop_faking_pointer() {
    if (real_query != nullptr)
        juce::X11Symbols::getInstance()->xQueryPointer = std::exchange(real_query, nullptr);
}

} // namespace zent
