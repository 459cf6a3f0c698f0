/*
 * Draws a component off screen and counts the pixels of one colour in the picture, so that a test
 * can check what was painted.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace zent {

/// The component with its children, drawn in software on transparent black.
inline juce::Image snapshot(juce::Component& component) {
    juce::Image image(juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g(image);
    component.paintEntireComponent(g, true);
    return image;
}

// Matches are exact, alpha included, so a pixel blended at an antialiased edge does not count.
inline int count_pixels(const juce::Image& image, juce::Colour colour) {
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readOnly);
    int count = 0;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            count += pixels.getPixelColour(x, y) == colour ? 1 : 0;
    return count;
}

} // namespace zent
