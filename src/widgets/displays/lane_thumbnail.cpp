/*
 * Keeps the on and selected states of a lane's thumbnail, repainting when either is set, and
 * starts a drag from a press if a parent is a drag container.
 */
#include "widgets/displays/lane_thumbnail.h"

namespace zent {

LaneThumbnail::LaneThumbnail(UiOwner& ui, int lane_index, LaneDrag kind)
    : Layoutable(ui, static_cast<juce::Component&>(*this)), lane(lane_index), own_kind(kind) {
    add_float_param("sidebar", sidebar);
}

void LaneThumbnail::set_on(bool now_on) {
    on = now_on;
    repaint();
}

void LaneThumbnail::set_selected(bool now_selected) {
    selected = now_selected;
    repaint();
}

void LaneThumbnail::mouseDown(const juce::MouseEvent& event) {
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor(this);
    if (container == nullptr)
        return;

    // The parent is the row that holds both thumbnails, so the drag shows what it carries.
    const bool takes_both = sidebar >= 0.5f && !has_fine_modifier(event.mods);
    // One flag picks both the payload and the dragged component. The empty image makes JUCE take a
    // snapshot of that component, and the input source ties the drag to the pointer that pressed.
    container->startDragging(
        make_lane_payload(takes_both ? LaneDrag::timbre_and_env : own_kind, lane, juce::File(source_path)),
        takes_both ? getParentComponent() : this, juce::ScaledImage(), false, nullptr, &event.source);
}

} // namespace zent
