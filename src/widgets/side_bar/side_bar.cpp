/*
 * Keeps the scrolling list of patches: set_patches() rebuilds the entries and the container stacks
 * them in rows. One details widget serves the whole list and moves into the entry whose file
 * equals open_file, so opening a second patch closes the first. Entries call back into
 * toggle_open(), which changes open_file and then lays the list out again, since an open row is
 * higher. A one-second timer hides the scroll bar's thumb some time after the last scroll.
 */
#include "widgets/side_bar/side_bar.h"

#include "patches/patch_display_cache.h"
#include "uikit/look/pictures.h"
#include "widgets/side_bar/patch_thumbnail.h"

#include <unordered_map>

namespace zent {
namespace {

constexpr float CLOSED_TOP_MARGIN = 0.3f;
constexpr float OPEN_TOP_MARGIN = 0.2f;
constexpr int THUMB_LINGERS_S = 5;

std::shared_ptr<juce::Drawable> load_star(const char* resource, const char* colour) {
    auto star = load_binary_svg(resource);
    star->replaceColour(juce::Colours::white, NamedColour(colour).get());
    return star;
}

} // namespace

void SideBarContainer::lay_out(int width) {
    float rows = 0.0f;
    int top = 0;
    for (auto* child : getChildren()) {
        auto& element = static_cast<SideBarElement&>(*child);
        const bool is_open = element.is_open();
        element.H = is_open ? 1.0f + SideBarElement::DETAIL_FACTOR : 1.0f;
        element.T = is_open ? OPEN_TOP_MARGIN : CLOSED_TOP_MARGIN;

        rows += element.H;
        // Each edge is cut from the running sum, so rounding never adds up. With item_height 33
        // and rows of 1, 2.5 and 1, the bottoms are 33, 115 and 148.
        const auto bottom = static_cast<int>(static_cast<float>(item_height) * rows);
        place_with_margins(element, {0, top, width, bottom - top});
        top = bottom;
    }
    setSize(width, top);
    repaint();
}

SideBar::SideBar(UiOwner& ui, PatchDisplayCache& cache, std::shared_ptr<LaneSrcResolver> resolver)
    : Layoutable(ui, static_cast<juce::Component&>(*this)), display_cache(cache),
      star_on(load_star("fav_on_svg", "gold")), star_off(load_star("fav_off_svg", "shade4")), container(ui),
      details(ui, std::move(resolver)) {
    add_float_param("nbr_items", nbr_items);
    add_float_param("thumb_size", thumb_size);
    add_float_param("margin", margin);
    add_float_param("text_h", text_h);
    add_string_param("thumb_clr", thumb_clr);
    add_string_param("text_clr", text_clr);

    // Set before the first entry exists, because entries ask the cache for thumbnails when they
    // paint.
    display_cache.render = render_patch_thumbnail;
    setViewedComponent(&container, false);
    setScrollBarsShown(true, false);
    update_thumb_colour();
    startTimer(1000);
}

SideBar::~SideBar() {
    // The container is a member and dies before the Viewport base, so it is detached first.
    setViewedComponent(nullptr);
    container.removeAllChildren();
}

// Deletes the old entries, so no reference to one may be used after this call. The open patch
// survives because open_file is kept and compared with the new entries.
void SideBar::set_patches(const juce::Array<PatchEntry>& patches) {
    const auto position = getViewPosition();
    container.removeAllChildren();
    elements.clear();

    // Counted in a pass of its own, so that the first of two equal keys is marked as a duplicate
    // too.
    std::unordered_map<juce::String, int> name_counts;
    for (const auto& patch : patches)
        ++name_counts[patch.key];

    for (const auto& patch : patches) {
        auto& element =
            *elements.emplace_back(std::make_unique<SideBarElement>(*this, patch, name_counts[patch.key] > 1));
        element.T = margin;
        container.addAndMakeVisible(element);
        if (element.is_open())
            show_details_in(element);
    }
    lay_out_entries();
    setViewPosition(position);
}

void SideBar::toggle_open(SideBarElement& element) {
    if (element.is_open()) {
        open_file = juce::File();
        if (auto* parent = details.getParentComponent())
            parent->removeChildComponent(&details);
    } else {
        open_file = element.entry.file;
        show_details_in(element);
    }
    lay_out_entries();
}

void SideBar::show_details_in(SideBarElement& element) {
    details.show_patch(element.entry.file.getFullPathName());
    element.addAndMakeVisible(details);
}

void SideBar::lay_out_entries() {
    container.lay_out(getWidth());
}

void SideBar::resized() {
    // In percent: a width of 300 and a thumb_size of 1 give 3 pixels.
    setScrollBarThickness(static_cast<int>(static_cast<float>(getWidth()) * 0.01f * thumb_size));
    // A height of 600 with 15 items gives rows of 40. Values below 1 count as 1, which avoids a
    // division by zero.
    container.item_height = getHeight() / std::max(1, static_cast<int>(nbr_items));
    lay_out_entries();
    update_thumb_colour();
    Viewport::resized();
}

void SideBar::scrollBarMoved(juce::ScrollBar* bar, double new_start) {
    thumb_countdown_s = THUMB_LINGERS_S;
    if (!std::exchange(thumb_shown, true))
        update_thumb_colour();
    Viewport::scrollBarMoved(bar, new_start);
}

void SideBar::timerCallback() {
    // Counts only after a scroll has set it to 5; at -1 or 0 the thumb stays as it is.
    if (thumb_countdown_s > 0 && --thumb_countdown_s == 0) {
        thumb_shown = false;
        update_thumb_colour();
    }
}

void SideBar::update_thumb_colour() {
    auto& bar = getVerticalScrollBar();
    bar.setColour(juce::ScrollBar::thumbColourId, thumb_shown ? thumb_clr.get() : juce::Colour());
    bar.repaint();
}

} // namespace zent
