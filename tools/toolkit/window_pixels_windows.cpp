#include "toolkit/window_pixels.h"

#include <windows.h>

namespace zent {
namespace {

/// Copies `area` of the screen, in physical pixels, into a picture.
juce::Image read_screen(const RECT& area) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width <= 0 || height <= 0)
        return {};

    // A top-down bitmap of 32-bit pixels, which read as 0xAARRGGBB.
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;

    HDC screen = GetDC(nullptr);
    HDC copy = CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    juce::Image picture;
    if (bitmap != nullptr) {
        const auto previous = SelectObject(copy, bitmap);
        if (BitBlt(copy, 0, 0, width, height, screen, area.left, area.top, SRCCOPY)) {
            GdiFlush();
            picture = juce::Image(juce::Image::RGB, width, height, false);
            const auto* pixels = static_cast<const juce::uint32*>(bits);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    picture.setPixelAt(x, y, juce::Colour(pixels[y * width + x]).withAlpha(1.0f));
        }
        SelectObject(copy, previous);
        DeleteObject(bitmap);
    }
    DeleteDC(copy);
    ReleaseDC(nullptr, screen);
    return picture;
}

} // namespace

juce::Image window_pixels(const juce::Component& component) {
    auto* peer = component.getPeer();
    if (peer == nullptr)
        return {};

    // The screen rather than the window's own drawing surface, so that child windows of the plug-in are seen as
    // they are shown.
    auto* window = static_cast<HWND>(peer->getNativeHandle());
    RECT area{};
    POINT origin{};
    if (!GetClientRect(window, &area) || !ClientToScreen(window, &origin))
        return {};
    OffsetRect(&area, origin.x, origin.y);
    return read_screen(area);
}

} // namespace zent
