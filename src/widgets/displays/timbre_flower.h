#pragma once

#include "lanes/timbre_params.h"
#include "uikit/layout/layoutable.h"

#include <vector>

namespace zent {

/// The variations of a timbre as seven rings of petals, each in the colour that the lane would take. It is empty until
/// it has a base colour. Petals are counted from the inside out; -1 is none. Message thread.
class TimbreFlower : public juce::Component, public Layoutable {
public:
    static constexpr int NUM_RINGS = 7;
    static constexpr int NUM_PETALS = 3 * NUM_RINGS * (NUM_RINGS + 1);

    explicit TimbreFlower(UiOwner& owner);

    /// The neutral timbre for an index that is no petal's.
    static TimbreParams petal_params(int petal);

    void set_base_colour(juce::Colour colour);

    /// Marks the petal nearest to the timbre, if one is near. Does not repaint.
    void select_nearest(const TimbreParams& timbre);
    int get_selected_petal() const { return selected_petal; }

    int petal_at(int x, int y) const;
    juce::Rectangle<float> petal_bounds(int petal) const;

    void paint(juce::Graphics& g) override;
    void mouseEnter(const juce::MouseEvent& event) override { mouseMove(event); }
    void mouseMove(const juce::MouseEvent& event) override { set_hovered(petal_at(event.x, event.y)); }
    void mouseExit(const juce::MouseEvent&) override { set_hovered(-1); }
    void mouseDown(const juce::MouseEvent& event) override;

    float petal_size = 0.03f;     ///< A share of the flower's side.
    float sel_ring_size = 1.1f;   ///< A multiple of the petal's diameter.
    float sel_ring_thick = 0.05f; ///< A share of the ring's diameter.
    NamedColour sel_clr{"shade7"};
    NamedColour hoover_clr{"shade4"};

    Signal<TimbreParams> _on_click{"TimbreFlower::_on_click"};

private:
    int count_petals() const { return static_cast<int>(petal_colours.size()); }
    void set_hovered(int petal);
    void paint_ring(juce::Graphics& g, int petal, const NamedColour& colour) const;

    std::vector<juce::Colour> petal_colours;
    int selected_petal = -1;
    int hovered_petal = -1;
};

} // namespace zent
