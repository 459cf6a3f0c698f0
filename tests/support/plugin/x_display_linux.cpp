/*
 * Looks at windows through one Xlib connection, which the constructor opens and the destructor
 * closes. When no display can be opened the pointer stays null, so check `is_open` before any of
 * the queries.
 */
#include "support/plugin/x_display_linux.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>

namespace zent {
namespace {

::Display* of(void* display) {
    // The header holds a void pointer, which keeps Xlib's names and macros away from the files
    // that include it.
    return static_cast<::Display*>(display);
}

} // namespace

XDisplay::XDisplay() : display(XOpenDisplay(nullptr)) {}

XDisplay::~XDisplay() {
    if (display != nullptr)
        XCloseDisplay(of(display));
}

std::vector<std::uint64_t> XDisplay::windows_at(std::uint64_t window, int x, int y) const {
    std::vector<std::uint64_t> windows;
    // Each step finds the mapped child that holds the point, in the coordinates of that child.
    for (Window outer = window;;) {
        Window child = 0;
        int child_x = 0;
        int child_y = 0;
        // Translating from a window to itself leaves the point alone but reports the child under
        // it; 0 means that `outer` is the innermost.
        if (!XTranslateCoordinates(of(display), outer, outer, x, y, &child_x, &child_y, &child) || child == 0)
            return windows;
        Window inner = 0;
        // Moves the point into the child's coordinates for the next step: with a borderless child
        // at (10, 20), (15, 50) becomes (5, 30).
        XTranslateCoordinates(of(display), outer, child, x, y, &x, &y, &inner);
        outer = child;
        windows.push_back(outer);
    }
}

bool XDisplay::shows_a_drawing_at(std::uint64_t window, int x, int y, int radius) const {
    XWindowAttributes attributes{};
    // XGetImage raises an X error for a window that is not viewable or an area outside it, hence
    // this check and the clipping below.
    if (!XGetWindowAttributes(of(display), window, &attributes) || attributes.map_state != IsViewable)
        return false;
    const int left = std::max(0, x - radius);
    const int top = std::max(0, y - radius);
    // At x = 3 with radius 5 in a window 100 wide, left is 0 and width 9.
    const int width = std::min(attributes.width, x + radius + 1) - left;
    const int height = std::min(attributes.height, y + radius + 1) - top;
    if (width <= 0 || height <= 0)
        return false;
    XImage* const image = XGetImage(of(display), window, left, top, static_cast<unsigned>(width),
                                    static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return false;
    const auto first = XGetPixel(image, 0, 0);
    bool differs = false;
    for (int row = 0; row < height && !differs; ++row)
        for (int column = 0; column < width && !differs; ++column)
            differs = XGetPixel(image, column, row) != first;
    XDestroyImage(image);
    return differs;
}

std::uint64_t XDisplay::focus() const {
    Window focused = 0;
    int revert = 0;
    // X may also report None (0) or PointerRoot (1) here, which are no windows.
    XGetInputFocus(of(display), &focused, &revert);
    return focused;
}

} // namespace zent
