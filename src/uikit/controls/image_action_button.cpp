/*
 * Keeps a chain of half-sized copies of a picture and gives the button the smallest one that still
 * covers it on screen. Construction and resizing both choose a copy, which serves the normal,
 * hovered and pressed states with the opacity of each. A halving is made when a size first calls
 * for it, then kept.
 */
#include "uikit/controls/image_action_button.h"

namespace zent {

ImageActionButton::ImageActionButton(UiOwner& ui_owner, const juce::Image& image, float normal, float over, float down)
    : Layoutable(ui_owner, *this), SyncableButton(*this, *this), opacity_normal(normal), opacity_over(over),
      opacity_down(down), halvings{image} {
    add_float_param("opacity_normal", opacity_normal);
    add_float_param("opacity_over", opacity_over);
    add_float_param("opacity_down", opacity_down);
    ImageActionButton::resized();
}

// The renderers interpolate between neighbouring pixels only, so a picture shown at less than half its size frays.
const juce::Image& ImageActionButton::image_for_size() {
    if (getLocalBounds().isEmpty())
        return halvings.front();

    const auto shown = getLocalBounds().toFloat() * getApproximateScaleFactorForComponent(this);
    // One side is enough, since the picture keeps its proportions inside the button. A 256 by 256
    // picture shown at 60 by 60 pixels is halved to 128, then 64, and no further because 32 is too
    // small.
    for (size_t level = 0;; ++level) {
        const auto half = halvings[level].getBounds() / 2;
        const bool half_is_enough = static_cast<float>(half.getWidth()) >= shown.getWidth() ||
                                    static_cast<float>(half.getHeight()) >= shown.getHeight();
        if (half.isEmpty() || !half_is_enough)
            return halvings[level];
        if (level + 1 == halvings.size())
            halvings.push_back(halvings[level].rescaled(half.getWidth(), half.getHeight()));
    }
}

void ImageActionButton::resized() {
    const auto& image = image_for_size();
    setImages(false, true, true, image, opacity_normal, {}, image, opacity_over, {}, image, opacity_down, {});
}

void ImageActionButton::paint(juce::Graphics& g) {
    paint_frame(g);
    juce::ImageButton::paint(g);
}

} // namespace zent
