/*
 * Places petals on twisted rings and uses the same offsets for two things: where a petal is drawn,
 * and which timbre it stands for. `set_base_colour` fills the list of colours, and its length
 * decides how many petals are painted, hit or matched. It therefore has to come before
 * `select_nearest`, which finds nothing in an empty flower.
 */
#include "widgets/displays/timbre_flower.h"

#include "uikit/look/drawing.h"

namespace zent {
namespace {

constexpr float RING_SPACING = 0.06f;
constexpr float RING_TWIST_RAD = 0.3f;
constexpr float MAX_MATCH_DISTANCE = 0.1f;

/// From the flower's centre, in units of its side, with y pointing down.
juce::Point<float> petal_position(int petal) {
    // Computed once, on first use. Ring r holds 6r petals, which makes 6 + 12 + ... + 42 = 168 in
    // all, the value of `NUM_PETALS`. Neighbours on a ring are then about 0.063 apart, close to
    // the spacing of the rings.
    static const auto positions = [] {
        juce::Array<juce::Point<float>> all;
        for (int ring = 1; ring <= TimbreFlower::NUM_RINGS; ++ring) {
            const int count = 6 * ring;
            const float radius = RING_SPACING * static_cast<float>(ring);
            for (int i = 0; i < count; ++i) {
                const float angle =
                    static_cast<float>(i) * juce::MathConstants<float>::twoPi / static_cast<float>(count) +
                    RING_TWIST_RAD * static_cast<float>(ring - 1);
                // With sine for x and cosine for y, petal 0 lies straight below the centre, at (0,
                // 0.06).
                all.add({radius * std::sin(angle), radius * std::cos(angle)});
            }
        }
        return all;
    }();
    // `juce::Array` returns a default point for an index out of range, so -1 yields the centre.
    // `petal_params` relies on this; a `std::vector` would be read out of bounds.
    return positions[petal];
}

} // namespace

TimbreFlower::TimbreFlower(UiOwner& ui) : Layoutable(ui, static_cast<juce::Component&>(*this)) {
    add_float_param("petal_size", petal_size);
    add_float_param("sel_ring_size", sel_ring_size);
    add_float_param("sel_ring_thick", sel_ring_thick);
    add_string_param("sel_clr", sel_clr);
    add_string_param("hoover_clr", hoover_clr);
}

TimbreParams TimbreFlower::petal_params(int petal) {
    const auto position = petal_position(petal);
    return TimbreParams::from_position(position.x, position.y);
}

void TimbreFlower::set_base_colour(juce::Colour colour) {
    petal_colours.clear();
    for (int petal = 0; petal < NUM_PETALS; ++petal)
        petal_colours.push_back(petal_params(petal).tint_colour(colour));
    repaint();
}

void TimbreFlower::select_nearest(const TimbreParams& timbre) {
    selected_petal = -1;
    // Starting from the limit means that a petal at a distance of exactly 0.1 is no match. Of
    // equally near petals the first, and so the inner one, wins.
    float nearest = MAX_MATCH_DISTANCE;
    for (int petal = 0; petal < count_petals(); ++petal) {
        if (const float distance = TimbreParams::distance(petal_params(petal), timbre); distance < nearest) {
            nearest = distance;
            selected_petal = petal;
        }
    }
}

juce::Rectangle<float> TimbreFlower::petal_bounds(int petal) const {
    const auto square = square_in(getLocalBounds());
    const auto side = static_cast<float>(square.getWidth());
    // In a flower of side 200 a petal is 6 pixels wide, and petal 0 is centred 12 pixels below the
    // middle.
    return juce::Rectangle(side * petal_size, side * petal_size)
        .withCentre(square.getCentre().toFloat() + petal_position(petal) * side);
}

int TimbreFlower::petal_at(int x, int y) const {
    for (int petal = 0; petal < count_petals(); ++petal)
        if (petal_bounds(petal).contains(juce::Point(x, y).toFloat()))
            return petal;
    return -1;
}

void TimbreFlower::paint(juce::Graphics& g) {
    for (int petal = 0; petal < count_petals(); ++petal) {
        g.setColour(petal_colours[static_cast<size_t>(petal)]);
        g.fillEllipse(petal_bounds(petal));
    }
    paint_ring(g, selected_petal, sel_clr);
    // Drawn last, so that it stays visible when the selected petal is also the hovered one.
    paint_ring(g, hovered_petal, hoover_clr);
}

void TimbreFlower::paint_ring(juce::Graphics& g, int petal, const NamedColour& colour) const {
    if (petal < 0)
        return;

    const auto bounds = petal_bounds(petal);
    const float diameter = bounds.getWidth() * sel_ring_size;
    g.setColour(colour.get());
    g.drawEllipse(bounds.withSizeKeepingCentre(diameter, diameter), diameter * sel_ring_thick);
}

void TimbreFlower::set_hovered(int petal) {
    // Mouse moves within one petal cause no repaint.
    if (std::exchange(hovered_petal, petal) != petal)
        repaint();
}

void TimbreFlower::mouseDown(const juce::MouseEvent& event) {
    // A click only emits the timbre. The selection mark stays where it is until `select_nearest`
    // is called.
    if (const int petal = petal_at(event.x, event.y); petal >= 0)
        _on_click.emit(petal_params(petal));
}

} // namespace zent
