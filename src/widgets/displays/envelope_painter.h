#pragma once

#include "lanes/activation.h"
#include "vocabulary/product.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <vector>

namespace zent {

/// Draws envelopes as rows of soft ellipses, each standing on its reflection. Any thread.
class EnvelopePainter {
public:
    /// Where the ellipses stand, as a share of the area's height from its top.
    static constexpr float BASELINE = 0.75f;

    struct Shape {
        juce::Rectangle<float> bounds;
        juce::ColourGradient fill;
    };

    struct Row {
        ActivationSummary summary;
        juce::Colour colour;
        std::vector<Shape> shapes;
    };

    /// Makes the row's shapes from its summary and colour. Each row lies a sixth of a segment right of the one before.
    void compute_row(int row, juce::Rectangle<float> area);

    /// For row 0.
    void set_row_and_compute(const ActivationSummary& summary, juce::Colour colour, juce::Rectangle<float> area);

    void draw_row(juce::Graphics& g, int row) const;

    std::array<Row, NUM_LANES> rows;
};

/// One envelope on a transparent image of 400 by 200.
juce::Image render_envelope_image(const ActivationSummary& summary, juce::Colour colour);

/// An envelope's value, limited to what the renderer's fixed-point coordinates can take: a file may hold any number.
float drawable_level(float value);

} // namespace zent
