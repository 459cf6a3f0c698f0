#pragma once

#include "uikit/controls/svg_buttons.h"
#include "uikit/layout/layoutable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>
#include <vector>

namespace zent {

/// A column of equal slots whose items the user can drag into another order, with a plus button in the first free slot.
/// A drag is only reported: the order changes when the strip's owner says so. Any change of the items cancels a drag.
///
/// Items beyond the last slot wait out of sight, so an item's index is always the one it was given. Message thread.
class StripWidget : public juce::Component, public Layoutable, private juce::Timer {
public:
    StripWidget(UiOwner& owner, int num_slots);
    ~StripWidget() override;

    void insert_item(std::unique_ptr<juce::Component> item, int index);
    void remove_all_items();
    /// Both ignore an index that has no item.
    void remove_item(int index);
    void move_item(int from, int to);

    /// A fixed first item cannot be dragged and does not make way. A drop on it is still reported.
    void set_first_slot_movable(bool movable) { first_slot_movable = movable; }

    /// The items that are a `T`, in order, with those that have no slot.
    template <typename T>
    std::vector<T*> get_items() const {
        std::vector<T*> found;
        for (const auto& item : items)
            if (auto* typed = dynamic_cast<T*>(item.get()))
                found.push_back(typed);
        return found;
    }

    void paint(juce::Graphics& g) override { paint_frame(g); }
    void resized() override;

    /// The part of a slot left open above each item, in order, and then above the plus button. All 0 while idle.
    const std::vector<float>& get_gaps() const { return gaps; }
    /// After a drop, until the next tick lays the strip out with every gap closed.
    bool is_settling() const { return settling; }
    /// One step of the animation, every 10 ms while a drag or its settling runs. Public so that it can be stepped.
    void timerCallback() override;

    PlusButton plus_button;

    /// An item was dropped: its index, and the one that the user wants for it.
    Signal<int, int> _on_item_changed_order{"StripWidget::_on_item_changed_order"};
    Signal<int> _on_user_clicked_item{"StripWidget::_on_user_clicked_item"};

private:
    struct Drag {
        int origin = 0;
        int pointer_slot = 0;
    };

    bool has_item(int index) const { return juce::isPositiveAndBelow(index, items.size()); }
    int count_shown() const { return std::min(static_cast<int>(items.size()), num_slots); }
    float slot_height() const { return static_cast<float>(getHeight()) / static_cast<float>(num_slots); }
    int slot_at(const juce::MouseEvent& event);

    void on_press(const juce::MouseEvent& event);
    void on_drag(const juce::MouseEvent& event);
    void on_release();
    void start_drag(int index, const juce::MouseEvent& event);
    /// Closes the gaps at once. A settling strip goes on settling.
    void cancel_drag();
    void open_gap_under_pointer();
    void close_gaps();

    const int num_slots;
    float plus_size = 0.2f; ///< The plus button's height, as a fraction of a slot.
    bool first_slot_movable = true;
    std::vector<std::unique_ptr<juce::Component>> items;

    std::optional<int> pressed_item; ///< While the press may still become a drag.
    std::optional<Drag> drag;
    /// One per slot: while a drag runs, those above the other items and the plus button.
    std::vector<float> gaps;
    bool settling = false;
    juce::ComponentDragger dragger;
};

} // namespace zent
