#pragma once

#include "uikit/component_observer.h"
#include "uikit/look/named_colour.h"
#include "uikit/ui_owner.h"

#include <map>

namespace zent {

/// How a component asks to be placed. The names are those of the layout text. Margins are fractions of the cell that
/// the container offers.
struct LayoutNumbers {
    float W = 1.0f; ///< Weight in a row; in a `FixedPosLayout`, a fraction of its width.
    float H = 1.0f; ///< Weight in a column; in a `FixedPosLayout`, a fraction of its height.
    float L = 0.0f; ///< Left margin.
    float R = 0.0f; ///< Right margin.
    float S = 0.0f; ///< Margin at both sides.
    float V = 0.0f; ///< Margin at the top and the bottom.
    float A = 0.0f; ///< Margin all around.
    float T = 0.0f; ///< Top margin.
    float B = 0.0f; ///< Bottom margin.
    float X = 0.0f; ///< Position in a `FixedPosLayout`, as a fraction of its width; -1 centres.
    float Y = 0.0f; ///< Position in a `FixedPosLayout`, as a fraction of its height.
};

/// Debugging aids that the layout text switches on for the whole process.
struct OutlineFlags {
    bool outer = false;
    bool inner = false;
};
inline OutlineFlags outline_flags;

/// The mix-in of every widget and container: its place in the layout, the members that the layout text may set by
/// name, its tool tip and its frame. List it after the `juce::Component` base. Message thread.
class Layoutable : public virtual Receiver, public LayoutNumbers {
public:
    Layoutable(UiOwner& owner, juce::Component& component, const LayoutNumbers& numbers = {});
    Layoutable(const Layoutable&) = delete;
    ~Layoutable() override;

    /// Lets the layout text set a member, which must outlive the registration. A name that is taken is replaced.
    void add_float_param(const juce::String& name, float& member) { float_params[name] = &member; }
    void add_string_param(const juce::String& name, juce::String& member) { string_params[name] = &member; }
    void add_string_param(const juce::String& name, NamedColour& member) { string_params[name] = &member.name; }
    void remove_param(const juce::String& name);

    /// False if there is no such parameter. Neither repaints.
    bool set_float_param(const juce::String& name, float value);
    bool set_string_param(const juce::String& name, const juce::String& value);

    void reset_layout_numbers() { static_cast<LayoutNumbers&>(*this) = {}; }

    /// The reader calls this after each string parameter, and at the end of the node.
    virtual void on_params_applied() {}

    virtual juce::String describe() const;

    /// Takes `child` from its parent and, if `make_visible`, makes it the last child. Only its first placement shows
    /// it; later ones leave its visibility alone.
    virtual void add_child(juce::Component* child, bool make_visible = true);

    /// Lays out this component and all `Layoutable`s below it, whether their sizes changed or not.
    virtual void update_layout();

    /// Whether a drag that starts here may move the strip item around this component.
    virtual bool can_start_drag() const { return true; }

    /// A strip has begun to drag this item.
    virtual void on_drag_start() {}

    virtual void set_tooltip(const juce::String& text) { tooltip = text; }
    virtual juce::String get_tooltip() const { return tooltip; }

    /// The last step of a widget's `paint`.
    void paint_frame(juce::Graphics& g) const;

    juce::Component& get_component() const { return *observer.observed; }

    UiOwner& owner;
    juce::String id; ///< Given by the `UiKit`.
    juce::String parent_id;
    ComponentObserver observer;
    juce::String tooltip;
    juce::String frame_type; ///< "oval", "inner" or "flat"; anything else is no frame.
    NamedColour frame_clr{"shade4"};
    Signal<> _on_dtor{"Layoutable::_on_dtor"};

private:
    std::map<juce::String, float*> float_params;
    std::map<juce::String, juce::String*> string_params;
    bool was_added = false;
};

/// Gives `component` the cell less its margins. One that is no `Layoutable` gets the whole cell.
void place_with_margins(juce::Component& component, juce::Rectangle<int> cell);

/// The children that are `Layoutable`s, back to front.
std::vector<Layoutable*> layoutable_children(const juce::Component& parent);

/// `can_start_drag`, and true for a component that is no `Layoutable`.
bool component_allows_item_drag(const juce::Component* component);

} // namespace zent
