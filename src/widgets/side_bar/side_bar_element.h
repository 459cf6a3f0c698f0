#pragma once

#include "patches/patch_entry.h"
#include "uikit/layout/layoutable.h"

namespace zent {

class SideBar;

/// One patch of the side bar: its picture, its name and its star. A click opens it, a double click loads it, and it can
/// be dragged. Message thread.
class SideBarElement : public juce::Component, public Layoutable {
public:
    /// What the open entry grows by, in heights of a closed one.
    static constexpr float DETAIL_FACTOR = 1.5f;

    /// A name that is listed more than once gets its folder's tag.
    SideBarElement(SideBar& side_bar, PatchEntry entry, bool is_duplicate);

    bool is_open() const;

    /// Known from the first paint on: the file gives no picture. Such an entry ignores the mouse.
    bool is_incomplete() const { return preview_fetched && preview == nullptr; }

    juce::Rectangle<float> get_star_area() const;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent&) override { dragging = false; }

    const PatchEntry entry;
    const juce::String display_text;

private:
    /// Picture and name, without the details.
    juce::Rectangle<float> get_entry_area() const;
    juce::Rectangle<float> get_name_band() const;

    SideBar& side_bar;
    std::shared_ptr<juce::Image> preview;
    bool preview_fetched = false;
    bool dragging = false;
};

} // namespace zent
