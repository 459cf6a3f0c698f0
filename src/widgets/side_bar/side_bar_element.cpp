/*
 * Draws one patch entry and turns mouse input into calls on the side bar. The areas build on each
 * other: the star sits in the name band, which is cut from the entry area, and painting and hit
 * testing share them. Whether the entry is open is not stored here but read from the side bar's
 * open_file. The first paint fetches the thumbnail, and its result decides whether the entry
 * reacts to the mouse.
 */
#include "widgets/side_bar/side_bar_element.h"

#include "patches/drag_payloads.h"
#include "patches/patch_display_cache.h"
#include "uikit/look/drawing.h"
#include "widgets/side_bar/side_bar.h"

namespace zent {
namespace {

constexpr float WIDTH_SHARE = 0.95f;
constexpr float TEXT_SHARE_OF_BAND = 0.8f;
constexpr float BRACKET_FRACTION = 0.05f;
constexpr int DRAG_THRESHOLD = 4;

juce::String text_for(const PatchEntry& entry, bool is_duplicate) {
    return is_duplicate && entry.folder.label.isNotEmpty() ? entry.key + " [" + entry.folder.tag() + "]" : entry.key;
}

} // namespace

SideBarElement::SideBarElement(SideBar& list, PatchEntry patch, bool is_duplicate)
    : Layoutable(list.owner, static_cast<juce::Component&>(*this)), entry(std::move(patch)),
      display_text(text_for(entry, is_duplicate)), side_bar(list) {
    tooltip = "Patch: " + entry.file.getFullPathName();
}

bool SideBarElement::is_open() const {
    return entry.file == side_bar.open_file;
}

juce::Rectangle<float> SideBarElement::get_entry_area() const {
    const auto area = getLocalBounds().toFloat();
    // An open row is 2.5 closed heights, so picture and name take 1 / 2.5 = 0.4 of it: 40 of 100
    // pixels, the same as when closed.
    return area.getProportion<float>({0.0f, 0.0f, WIDTH_SHARE, is_open() ? 1.0f / (1.0f + DETAIL_FACTOR) : 1.0f});
}

juce::Rectangle<float> SideBarElement::get_name_band() const {
    auto area = get_entry_area();
    return area.removeFromBottom(side_bar.text_h * area.getHeight());
}

juce::Rectangle<float> SideBarElement::get_star_area() const {
    auto band = get_name_band();
    const float side = band.getHeight();
    return band.removeFromRight(side).withSizeKeepingCentre(side, TEXT_SHARE_OF_BAND * side);
}

void SideBarElement::paint(juce::Graphics& g) {
    // Fetched once, on the first paint. A null result is kept as well, so the entry stays
    // incomplete until the list is rebuilt.
    if (!std::exchange(preview_fetched, true))
        preview = side_bar.display_cache.get_thumbnail(entry.file.getFullPathName());

    const auto area = get_entry_area();
    // The brackets span the full row, details included, while the width stays that of the entry
    // area.
    if (is_open())
        draw_corner_brackets(g, area.withHeight(static_cast<float>(getHeight())), side_bar.open_clr.get(),
                             BRACKET_FRACTION);

    const auto band = get_name_band();
    g.setFont(font_for(band.getHeight(), TEXT_SHARE_OF_BAND));
    g.setColour(is_incomplete() ? NamedColour("shade4").get() : side_bar.text_clr.get());
    g.drawText(display_text, band.withRight(get_star_area().getX()), juce::Justification::centredLeft, true);

    const auto picture_area = area.withBottom(band.getY());
    if (preview != nullptr) {
        g.setOpacity(1.0f);
        g.drawImage(*preview, picture_area);
    } else {
        g.setColour(NamedColour("dialog_red").get());
        g.drawText("!!! INCOMPLETE PATCH !!!", picture_area, juce::Justification::centred);
    }

    const auto& star = entry.favourite ? side_bar.star_on : side_bar.star_off;
    star->drawWithin(g, get_star_area(), juce::RectanglePlacement::centred, 1.0f);
}

// Places the details below picture and name. It relies on show_details_in() adopting them before
// the list is laid out: the new row height then triggers this call.
void SideBarElement::resized() {
    if (auto& details = side_bar.details; details.getParentComponent() == this) {
        details.T = 1.0f / (1.0f + DETAIL_FACTOR);
        place_with_margins(details, getLocalBounds());
    }
}

void SideBarElement::mouseDown(const juce::MouseEvent& event) {
    if (is_incomplete())
        return;

    // Tested before the buttons, so a right click on the star toggles it too. The file is passed
    // as a copy because the entry it belongs to goes away.
    if (get_star_area().contains(event.position)) {
        // The list is rebuilt in this call, which deletes this entry.
        side_bar._on_fav_toggle.emit(juce::File(entry.file), !entry.favourite);
    } else if (event.mods.isRightButtonDown()) {
        side_bar._on_menu_request.emit(*this);
    } else {
        // Each press toggles, so a double click toggles twice and leaves the entry as it was
        // before the signal goes out.
        side_bar.toggle_open(*this);
        if (event.getNumberOfClicks() == 2)
            side_bar._on_double_click.emit(entry.file);
    }
}

void SideBarElement::mouseDrag(const juce::MouseEvent& event) {
    if (is_incomplete() || dragging || event.getDistanceFromDragStart() <= DRAG_THRESHOLD)
        return;

    // Stays set until mouseUp(), so one press starts at most one drag.
    dragging = true;
    if (auto* container = juce::DragAndDropContainer::findParentDragContainerFor(this))
        container->startDragging(make_patch_payload(entry.file), this,
                                 juce::ScaledImage(preview != nullptr ? *preview : juce::Image()), false, nullptr,
                                 &event.source);
}

} // namespace zent
