#pragma once

#include <cstdint>
#include <vector>

namespace zent {

/// The X display that the tests' windows are on, looked at from the test's own process, so that a wait for a window
/// starts no program at each look. Windows go by their X ids.
class XDisplay {
public:
    XDisplay();
    ~XDisplay();

    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    bool is_open() const { return display != nullptr; }

    /// The windows that a click at (x, y) of `window` passes through, from the mapped child of `window` that holds
    /// the point down to the innermost one, which takes the click. Empty while no child of `window` is there.
    std::vector<std::uint64_t> windows_at(std::uint64_t window, int x, int y) const;

    /// Whether the pixels of `window` within `radius` of (x, y) show more than one colour: something is drawn there.
    bool shows_a_drawing_at(std::uint64_t window, int x, int y, int radius) const;

    /// The window that has the keyboard's input.
    std::uint64_t focus() const;

private:
    void* display = nullptr;
};

} // namespace zent
