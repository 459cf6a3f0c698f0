#pragma once

#include "core/property.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace zent {

/// Mix-in of a component that can be the selected member of a `SelectionGroup`. Message thread.
class Selectable : public virtual Receiver {
public:
    /// A selected member leaves its group with nothing selected.
    ~Selectable() override;

    /// Selects this member as a click would.
    void select() { selected.set(this); }

    virtual void on_selection_changed(bool /*now_selected*/) {}

    /// The group's selected member, once this one has joined.
    SharedProperty<Selectable*> selected{"SelectionGroup::_the_selected", nullptr};
    bool is_selected = false;
    Signal<> _on_dtor{"Selectable::_on_dtor"};
};

/// Selects the member inside which the mouse is pressed. Group and members may die in any order. Message thread.
class SelectionGroup : public Receiver, private juce::MouseListener {
public:
    explicit SelectionGroup(juce::String name);
    ~SelectionGroup() override;

    /// `component` must be a `Selectable`.
    void add(juce::Component* component);

    /// Emits the selection again, for when the selected member has come to stand for something else.
    void announce() { _the_selected.notify(); }

    const juce::String name;
    Signal<> _on_dtor{"SelectionGroup::_on_dtor"};

    /// Null while nothing is selected.
    SharedProperty<Selectable*> _the_selected{"SelectionGroup::_the_selected", nullptr};

private:
    void mouseDown(const juce::MouseEvent&) override;

    std::vector<juce::Component::SafePointer<juce::Component>> members;
};

} // namespace zent
