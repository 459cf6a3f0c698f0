/*
 * Places the children of a container when it is resized: in a row, in a column, on top of one
 * another, or at fractions of its size. Row and column share one routine, which deals out the
 * length by weight. Margins are left to `place_with_margins`.
 */
#include "uikit/layout/containers.h"

namespace zent {

namespace {

/// Shares `extent` out among the children. The last takes what is left, so that rounding leaves no gap.
template <typename MakeCell>
void place_in_line(const juce::Component& parent, int extent, float LayoutNumbers::*weight, MakeCell make_cell) {
    const auto children = layoutable_children(parent);
    float weights = 0.0f;
    for (const auto* child : children)
        weights += child->*weight;

    int position = 0;
    for (const auto* child : children) {
        // Each share is taken of what is left, against the weights left: 100 pixels for three
        // equal weights give 33, then half of 67 cut to 33, then the remaining 34.
        int share = extent - position;
        if (child != children.back())
            share = weights == 0.0f ? 0 : static_cast<int>(child->*weight / weights * static_cast<float>(share));

        place_with_margins(child->get_component(), make_cell(position, share));
        position += share;
        weights -= child->*weight;
        // No weight is left to divide by, so children of zero weight after this point keep the
        // bounds they had.
        if (weights == 0.0f)
            break;
    }
}

} // namespace

LayoutContainer::LayoutContainer(UiOwner& ui_owner, const LayoutNumbers& numbers)
    : Layoutable(ui_owner, *this, numbers) {
    add_string_param("back_clr", back_clr);
}

void LayoutContainer::paint(juce::Graphics& g) {
    g.fillAll(back_clr.get());
    paint_frame(g);
}

void H_Layout::resized() {
    place_in_line(*this, getWidth(), &LayoutNumbers::W,
                  [this](int x, int width) { return juce::Rectangle(x, 0, width, getHeight()); });
}

void V_Layout::resized() {
    place_in_line(*this, getHeight(), &LayoutNumbers::H,
                  [this](int y, int height) { return juce::Rectangle(0, y, getWidth(), height); });
}

void Layered_Layout::resized() {
    for (auto* child : layoutable_children(*this))
        place_with_margins(child->get_component(), getLocalBounds());
}

void FixedPosLayout::resized() {
    const auto width = static_cast<float>(getWidth());
    const auto height = static_cast<float>(getHeight());
    for (auto* child : layoutable_children(*this)) {
        // An X of -1 centres the child: with a width of 200 and a W of 0.5, it starts at (200 -
        // 100) * 0.5 = 50.
        const float x = child->X == -1.0f ? (width - width * child->W) * 0.5f : child->X * width;
        place_with_margins(child->get_component(),
                           {static_cast<int>(x), static_cast<int>(child->Y * height),
                            static_cast<int>(width * child->W), static_cast<int>(height * child->H)});
    }
}

} // namespace zent
