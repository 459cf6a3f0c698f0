/*
 * Passes a component's visibility, parent, enablement and mouse events on as signals, and keeps
 * hover and press as properties. The constructor registers for both kinds of event and the
 * destructor undoes it. Handlers may destroy the observer during an emission, so the mouse methods
 * check for that before they touch a member again.
 */
#include "uikit/component_observer.h"

namespace zent {

ComponentObserver::ComponentObserver(juce::Component* component) : observed(component) {
    mouse_pressed._on_change.connect(this, [this](bool pressed) { _on_click_state_changed.emit(pressed); });
    if (observed != nullptr) {
        observed->addComponentListener(this);
        observed->addMouseListener(this, true);
    }
}

ComponentObserver::~ComponentObserver() {
    _on_observed_delete.emit();
    // The handler on `mouse_pressed` emits through a member signal, so it is disconnected before
    // the members are destroyed.
    unlink_all();
    if (observed != nullptr) {
        observed->removeComponentListener(this);
        observed->removeMouseListener(this);
    }
}

void ComponentObserver::componentVisibilityChanged(juce::Component& component) {
    _on_visibility_changed.emit(component.isVisible());
}

void ComponentObserver::componentParentHierarchyChanged(juce::Component& component) {
    _on_parent_changed.emit(component.getParentComponent());
}

void ComponentObserver::componentEnablementChanged(juce::Component& component) {
    _on_enablement_changed.emit(component.isEnabled());
}

void ComponentObserver::mouseEnter(const juce::MouseEvent&) {
    mouse_over.set(true);
}

void ComponentObserver::mouseExit(const juce::MouseEvent&) {
    mouse_over.set(false);
}

// An emission that returns non-zero has lost its signal, and with it this observer.
void ComponentObserver::mouseDown(const juce::MouseEvent& event) {
    // Kept for `mouseUp`, which leaves out the left-button signal after a right press.
    right_press = event.mods.isRightButtonDown();
    if (_on_mouse_down.emit() || (right_press && _on_right_mouse_down.emit()) || mouse_down.emit(event))
        return;
    // Set last, so handlers of the press signals run before `_on_click_state_changed` is emitted.
    mouse_pressed.set(true);
}

void ComponentObserver::mouseDrag(const juce::MouseEvent& event) {
    if (!mouse_drag.emit(event))
        _on_mouse_drag.emit();
}

void ComponentObserver::mouseUp(const juce::MouseEvent& event) {
    if (mouse_up.emit(event) || _on_mouse_up.emit())
        return;

    // Setting the property reports no loss as an emission does, yet its handlers may delete this
    // observer. The weak reference is therefore tested before `right_press` is read.
    const juce::WeakReference<Receiver> alive(this);
    mouse_pressed.set(false);
    if (alive != nullptr && !right_press)
        _on_left_mouse_up.emit();
}

bool is_right_button_down() {
    return juce::ModifierKeys::currentModifiers.isRightButtonDown();
}

} // namespace zent
