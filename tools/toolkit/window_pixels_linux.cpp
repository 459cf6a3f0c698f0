#include "toolkit/window_pixels.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>

namespace zent {
namespace {

/// One channel of an X pixel, scaled to 8 bits.
juce::uint8 channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0)
        return 0;
    const unsigned long highest = mask >> std::countr_zero(mask);
    return static_cast<juce::uint8>(((pixel & mask) >> std::countr_zero(mask)) * 255 / highest);
}

juce::Image read_image(Display* display, Window window) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsViewable)
        return {};

    // A server without backing store returns the window's visible pixels, those of its children included.
    auto* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return {};

    juce::Image picture(juce::Image::RGB, attributes.width, attributes.height, false);
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x) {
            const auto pixel = XGetPixel(image, x, y);
            picture.setPixelAt(x, y,
                               juce::Colour(channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                                            channel(pixel, image->blue_mask)));
        }
    XDestroyImage(image);
    return picture;
}

} // namespace

juce::Image window_pixels(const juce::Component& component) {
    auto* peer = component.getPeer();
    auto* display = peer != nullptr ? XOpenDisplay(nullptr) : nullptr;
    if (display == nullptr)
        return {};

    // A window that is gone is an X error, and the default handler would end the process.
    const auto previous_handler = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    const auto picture =
        read_image(display, static_cast<Window>(reinterpret_cast<std::uintptr_t>(peer->getNativeHandle())));
    XCloseDisplay(display);
    XSetErrorHandler(previous_handler);
    return picture;
}

} // namespace zent
