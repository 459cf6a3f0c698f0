/*
 * Lays items out in equal slots and animates a gap that follows the pointer while one of them is
 * dragged. A press remembers its slot, enough movement turns it into a drag, and the release emits
 * the old and the wanted index without reordering anything. The timer moves the gaps and calls
 * resized(), which turns them into positions. As a drag holds an index into the items, each method
 * that changes them calls cancel_drag() first.
 */
#include "widgets/strips/strip_widget.h"

#include <algorithm>

namespace zent {
namespace {

constexpr int MAX_CLICK_DISTANCE = 2;
constexpr int ANIMATION_TICK_MS = 10;
constexpr float GAP_STEP = 0.1f;

} // namespace

StripWidget::StripWidget(UiOwner& ui_owner, int slot_count)
    : Layoutable(ui_owner, *this), plus_button(ui_owner), num_slots(slot_count),
      gaps(static_cast<size_t>(std::max(slot_count, 0))) {
    add_float_param("plus_size", plus_size);
    add_float_param("plus_L", plus_button.L);
    add_float_param("plus_T", plus_button.T);
    add_child(&plus_button);

    observer.mouse_down.connect(this, &StripWidget::on_press);
    observer.mouse_drag.connect(this, &StripWidget::on_drag);
    observer._on_mouse_up.connect(this, &StripWidget::on_release);
}

StripWidget::~StripWidget() {
    unlink_all();
    stopTimer();
}

void StripWidget::insert_item(std::unique_ptr<juce::Component> item, int index) {
    cancel_drag();
    add_child(item.get());
    plus_button.toFront(false); // Above every item, as a dragged item is above it.
    // An index without an item, such as -1 or the current size, appends.
    items.insert(has_item(index) ? items.begin() + index : items.end(), std::move(item));
    resized();
}

void StripWidget::remove_item(int index) {
    if (!has_item(index))
        return;

    cancel_drag();

    // A dying item may be heard by others, who must find the list in order.
    const auto removed = std::move(items[static_cast<size_t>(index)]);
    items.erase(items.begin() + index);
    resized();
}

void StripWidget::remove_all_items() {
    cancel_drag();
    // The last goes first, and each dying item finds the ones before it still in the list.
    while (!items.empty()) {
        const auto removed = std::move(items.back());
        items.pop_back();
    }
    resized();
}

void StripWidget::move_item(int from, int to) {
    if (!has_item(from) || !has_item(to))
        return;

    cancel_drag();
    auto item = std::move(items[static_cast<size_t>(from)]);
    items.erase(items.begin() + from);
    // The target is the index after the removal: moving 0 to 2 in A B C D gives B C A D.
    items.insert(items.begin() + to, std::move(item));
    resized();
}

// Gaps are taken in the order of placing, not by item index, because the dragged item is skipped.
// With a height of 400, 4 slots, 3 items, item 0 dragged and gap 0 at 1, items 1 and 2 land at 100
// and 200 and the plus button at 300.
void StripWidget::resized() {
    float y = 0.0f;
    size_t next_gap = 0;
    const auto place = [&](juce::Component& component, float slot_fraction) {
        // No more components are placed than there are slots.
        y += gaps[next_gap++] * slot_height();
        place_with_margins(component,
                           {0, static_cast<int>(y), getWidth(), static_cast<int>(slot_height() * slot_fraction)});
        y += slot_height();
    };

    for (int index = 0; has_item(index); ++index) {
        auto& item = *items[static_cast<size_t>(index)];
        item.setVisible(index < num_slots);
        if (index < num_slots && !(drag && drag->origin == index))
            place(item, 1.0f);
    }

    const bool has_free_slot = count_shown() < num_slots;
    plus_button.setVisible(has_free_slot);
    if (has_free_slot)
        place(plus_button, plus_size);
}

int StripWidget::slot_at(const juce::MouseEvent& event) {
    const auto y = static_cast<float>(event.getEventRelativeTo(this).y);
    // May lie past the last slot, so callers check or clamp it. Above the strip it is 0.
    return getHeight() > 0 ? std::max(0, static_cast<int>(y / slot_height())) : 0;
}

void StripWidget::on_press(const juce::MouseEvent& event) {
    pressed_item.reset();
    const int slot = slot_at(event);
    if (slot >= count_shown())
        return;

    // Set before the signal: a handler that changes the items clears it again through
    // cancel_drag(), so no outdated index can start a drag.
    if (component_allows_item_drag(event.eventComponent) && (first_slot_movable || slot > 0))
        pressed_item = slot;
    _on_user_clicked_item.emit(slot);
}

void StripWidget::on_drag(const juce::MouseEvent& event) {
    if (!drag && pressed_item && event.getDistanceFromDragStart() > MAX_CLICK_DISTANCE)
        start_drag(*pressed_item, event);

    if (drag) {
        drag->pointer_slot = slot_at(event);
        dragger.dragComponent(items[static_cast<size_t>(drag->origin)].get(), event, nullptr);
    }
}

void StripWidget::start_drag(int index, const juce::MouseEvent& event) {
    drag = Drag{index, index};
    settling = false;
    std::ranges::fill(gaps, 0.0f);
    // This gap stands in for the item, which resized() no longer places: it lies above the next
    // item, or above the plus button if the last one is dragged.
    gaps[static_cast<size_t>(index)] = 1.0f; // The others keep their places until the pointer moves.

    auto* item = items[static_cast<size_t>(index)].get();
    if (auto* layoutable = dynamic_cast<Layoutable*>(item))
        layoutable->on_drag_start();
    item->toFront(false);
    dragger.startDraggingComponent(item, event);
    startTimer(ANIMATION_TICK_MS);
}

void StripWidget::on_release() {
    pressed_item.reset();
    const auto finished = drag;
    if (!finished)
        return;

    // The dropped item stays where it was let go until the next tick lays the strip out, unless the owner moves it
    // first.
    std::ranges::fill(gaps, 0.0f);
    // The drag ends before the signal, so a handler may change the items at once. A drop far below
    // is clamped: slot 7 with 3 items shown reports 2.
    drag.reset();
    settling = true;
    _on_item_changed_order.emit(finished->origin, std::min(finished->pointer_slot, count_shown() - 1));
}

void StripWidget::cancel_drag() {
    pressed_item.reset();
    if (!drag)
        return;

    drag.reset();
    std::ranges::fill(gaps, 0.0f);
    if (!settling)
        stopTimer();
}

void StripWidget::timerCallback() {
    if (drag)
        open_gap_under_pointer();
    else if (settling)
        close_gaps();
    else
        stopTimer();
    // Also runs on the tick that ends the settling, which puts the dropped item into its slot.
    resized();
}

void StripWidget::open_gap_under_pointer() {
    for (int slot = first_slot_movable ? 0 : 1; slot < count_shown(); ++slot) {
        auto& gap = gaps[static_cast<size_t>(slot)];
        // The gap under the pointer opens in about ten ticks while the others close at the same
        // rate. With the pointer past the last item, all of them close.
        gap = std::clamp(gap + (slot == drag->pointer_slot ? GAP_STEP : -GAP_STEP), 0.0f, 1.0f);
    }
}

void StripWidget::close_gaps() {
    float open = 0.0f;
    for (size_t gap = first_slot_movable ? 0 : 1; gap < gaps.size(); ++gap) {
        gaps[gap] = std::max(0.0f, gaps[gap] - GAP_STEP);
        open += gaps[gap];
    }
    // The exact comparison works because std::max cuts each gap to exactly 0.
    if (open == 0.0f) {
        settling = false;
        stopTimer();
    }
}

} // namespace zent
