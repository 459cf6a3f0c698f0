/*
 * Implements what widgets and containers have in common. Parameter names map to pointers to
 * members, so setting one from the layout text writes straight into the object. `add_child` moves
 * components between parents, `update_layout` passes down the tree, and `place_with_margins` turns
 * a container's cell and the child's numbers into bounds.
 */
#include "uikit/layout/layoutable.h"

#include "uikit/look/drawing.h"

#include <typeinfo>

namespace zent {

namespace {

template <typename T>
bool set_param(const std::map<juce::String, T*>& params, const juce::String& name, const T& value) {
    const auto found = params.find(name);
    if (found == params.end())
        return false;
    *found->second = value;
    return true;
}

} // namespace

// The maps point at members of this very object, so a copy would write into its source; the class
// is therefore not copyable.
Layoutable::Layoutable(UiOwner& ui_owner, juce::Component& component, const LayoutNumbers& numbers)
    : LayoutNumbers(numbers), owner(ui_owner),
      observer(&component), float_params{{"W", &W}, {"H", &H}, {"L", &L}, {"R", &R}, {"S", &S}, {"V", &V},
                                         {"A", &A}, {"T", &T}, {"B", &B}, {"X", &X}, {"Y", &Y}},
      string_params{{"tooltip", &tooltip}, {"frame_type", &frame_type}, {"frame_clr", &frame_clr.name}} {}

Layoutable::~Layoutable() {
    // The derived parts are already destroyed here, so a listener may use only what `Layoutable`
    // itself holds.
    _on_dtor.emit();
    unlink_all();
}

void Layoutable::remove_param(const juce::String& name) {
    // The two maps are independent, so one name may be registered in both.
    float_params.erase(name);
    string_params.erase(name);
}

bool Layoutable::set_float_param(const juce::String& name, float value) {
    return set_param(float_params, name, value);
}

bool Layoutable::set_string_param(const juce::String& name, const juce::String& value) {
    return set_param(string_params, name, value);
}

juce::String Layoutable::describe() const {
    return "$" + id + " " + typeid(*this).name();
}

void Layoutable::add_child(juce::Component* child, bool make_visible) {
    if (auto* former_parent = child->getParentComponent())
        former_parent->removeChildComponent(child);

    auto* layoutable = dynamic_cast<Layoutable*>(child);
    // With `make_visible` false the child is only detached and recorded; the caller must place it
    // itself, as `TabbedLayout` does with its pages.
    if (make_visible) {
        if (layoutable == nullptr || !layoutable->was_added)
            child->setVisible(true);
        get_component().addChildComponent(child);
    }

    if (layoutable != nullptr) {
        layoutable->parent_id = id;
        // Set for a child that was not made visible here too, so a later `add_child` will not show
        // it either.
        layoutable->was_added = true;
    }
}

void Layoutable::update_layout() {
    // Calls `resized` directly, since `setBounds` with an unchanged size would not trigger it. The
    // parent goes first because it gives the children their bounds. `Layoutable`s beneath a plain
    // component are not reached.
    get_component().resized();
    for (auto* child : layoutable_children(get_component()))
        child->update_layout();
}

void Layoutable::paint_frame(juce::Graphics& g) const {
    const auto bounds = get_component().getLocalBounds().toFloat();
    const auto draw_outline = [&](juce::Colour colour) {
        g.setColour(colour);
        g.drawRect(bounds, 1.0f);
    };

    // Both outlines use the same rectangle, so with both flags set the yellow one covers the
    // green.
    if (outline_flags.outer)
        draw_outline(juce::Colours::green);
    if (outline_flags.inner)
        draw_outline(juce::Colours::yellow);

    if (frame_type == "oval") {
        g.setColour(frame_clr.get());
        g.fillRoundedRectangle(bounds, bounds.getHeight() * 0.5f);
    } else if (frame_type == "inner") {
        draw_bevel_frame(g, bounds, frame_clr.get(), juce::Colours::black);
    } else if (frame_type == "flat") {
        draw_outline(frame_clr.get());
    }
}

void place_with_margins(juce::Component& component, juce::Rectangle<int> cell) {
    const auto* numbers = dynamic_cast<const Layoutable*>(&component);
    if (numbers == nullptr) {
        component.setBounds(cell);
        return;
    }

    const auto pixels = [](float fraction, int extent) {
        return static_cast<int>(fraction * static_cast<float>(extent));
    };
    const auto remainder = [](int extent, int first, int second) {
        // Clamps at zero, so margins larger than the cell give an empty component rather than a
        // negative size: 100 less 75 less 50 is 0.
        return std::max(0, std::max(0, extent - first) - second);
    };
    // Margins for the same side add up, and the pixels are cut to whole numbers. In a cell 80
    // wide, S = 0.125 and L = 0.25 give 30 on the left and 10 on the right, leaving a width of 40.
    const int left = pixels(numbers->S + numbers->L + numbers->A, cell.getWidth());
    const int right = pixels(numbers->S + numbers->R + numbers->A, cell.getWidth());
    const int top = pixels(numbers->V + numbers->T + numbers->A, cell.getHeight());
    const int bottom = pixels(numbers->V + numbers->B + numbers->A, cell.getHeight());
    component.setBounds(cell.getX() + left, cell.getY() + top, remainder(cell.getWidth(), left, right),
                        remainder(cell.getHeight(), top, bottom));
}

// Returns a list of its own, so callers may reorder the children while walking it, but must not
// delete any that are still to come.
std::vector<Layoutable*> layoutable_children(const juce::Component& parent) {
    std::vector<Layoutable*> children;
    for (auto* child : parent.getChildren())
        if (auto* layoutable = dynamic_cast<Layoutable*>(child))
            children.push_back(layoutable);
    return children;
}

bool component_allows_item_drag(const juce::Component* component) {
    const auto* layoutable = dynamic_cast<const Layoutable*>(component);
    return layoutable == nullptr || layoutable->can_start_drag();
}

} // namespace zent
