#pragma once

#include "uikit/layout/layoutable.h"
#include "vocabulary/product.h"

#include <array>
#include <functional>
#include <optional>

namespace zent {

class GrainDisplay;

/// The envelope images of the six lanes as layers, each as high as its lane is loud. A vertical drag fans them out, and
/// a double click closes them up. Message thread.
class WaveDisplay : public juce::Component, public Layoutable, public juce::Timer {
public:
    using LaneGains = std::array<float, NUM_LANES>;

    /// The grain display lies over this one, and takes its geometry from it.
    WaveDisplay(UiOwner& owner, GrainDisplay& grain_display);

    /// `missing_samples` is about all lanes, and shows a warning.
    void set_lane_image(int lane, juce::Image image, bool missing_samples);
    const juce::Image& get_lane_image(int lane) const { return lane_images[static_cast<size_t>(lane)]; }
    bool shows_missing_samples() const { return samples_are_missing; }

    /// How far each layer lies right of the one before it. It lies half as far above it.
    float lane_offset() const;

    /// Where layer 0 is drawn, and the way from there to another lane's layer.
    juce::Rectangle<float> image_area() const;
    juce::AffineTransform layer_shift(int lane) const;

    void paint(juce::Graphics& g) override;
    void timerCallback() override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;

    /// Is polled. A lane of gain 0 is not drawn.
    std::function<LaneGains()> gains_source;

private:
    void set_depth(float new_depth);
    void paint_layer(juce::Graphics& g, int lane) const;
    void paint_warning(juce::Graphics& g) const;

    std::array<juce::Image, NUM_LANES> lane_images;
    LaneGains lane_gains;
    bool samples_are_missing = false;
    float depth = 0.0f; ///< 0 to 1.
    std::optional<float> depth_at_press;
};

} // namespace zent
