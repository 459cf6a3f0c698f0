#pragma once

#include "core/property.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace zent {

/// Turns the events of a component and of all its children into signals, after the component has handled them.
/// Presses on a disabled component are reported too. A handler may delete the component. Message thread.
class ComponentObserver : public Receiver, private juce::ComponentListener, private juce::MouseListener {
public:
    /// The component may be null, and must outlive the observer.
    explicit ComponentObserver(juce::Component* component);
    ~ComponentObserver() override;

    juce::Component* const observed;

    Signal<bool> _on_visibility_changed{"ComponentObserver::_on_visibility_changed"};
    Signal<bool> _on_enablement_changed{"ComponentObserver::_on_enablement_changed"};
    Signal<juce::Component*> _on_parent_changed{"ComponentObserver::_on_parent_changed"};

    /// Emitted as the observer dies.
    Signal<> _on_observed_delete{"ComponentObserver::_on_observed_delete"};

    /// A press emits these in this order.
    Signal<> _on_mouse_down{"ComponentObserver::_on_mouse_down"};
    Signal<> _on_right_mouse_down{"ComponentObserver::_on_right_mouse_down"};
    Signal<const juce::MouseEvent&> mouse_down{"ComponentObserver::mouse_down"};

    Signal<const juce::MouseEvent&> mouse_drag{"ComponentObserver::mouse_drag"};
    Signal<> _on_mouse_drag{"ComponentObserver::_on_mouse_drag"};

    /// A release emits these in this order.
    Signal<const juce::MouseEvent&> mouse_up{"ComponentObserver::mouse_up"};
    Signal<> _on_mouse_up{"ComponentObserver::_on_mouse_up"};
    Signal<> _on_left_mouse_up{"ComponentObserver::_on_left_mouse_up"};

    /// Follows `mouse_pressed`.
    Signal<bool> _on_click_state_changed{"ComponentObserver::_on_click_state_changed"};

    SharedProperty<bool> mouse_over{{}, false};
    SharedProperty<bool> mouse_pressed{{}, false};

private:
    void componentVisibilityChanged(juce::Component&) override;
    void componentParentHierarchyChanged(juce::Component&) override;
    void componentEnablementChanged(juce::Component&) override;
    void mouseEnter(const juce::MouseEvent&) override;
    void mouseExit(const juce::MouseEvent&) override;
    void mouseDown(const juce::MouseEvent&) override;
    void mouseDrag(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override;

    bool right_press = false;
};

/// For handlers of signals that carry no event.
bool is_right_button_down();

/// Shift, ctrl or alt: the keys that ask for fine control.
inline constexpr auto FINE_MODIFIERS = static_cast<juce::ModifierKeys::Flags>(
    juce::ModifierKeys::shiftModifier | juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier);

inline bool has_fine_modifier(juce::ModifierKeys modifiers) {
    return modifiers.testFlags(FINE_MODIFIERS);
}

} // namespace zent
