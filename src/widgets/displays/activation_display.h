#pragma once

#include "lanes/activation.h"
#include "uikit/layout/layoutable.h"
#include "widgets/displays/loop_pos_updater.h"

#include <functional>
#include <optional>

namespace zent {

/// A curve that can be redrawn with the mouse, over a lane's image and loop range if it is given them. A stroke edits a
/// copy; the curve itself changes only when the owner sets it. Shift, ctrl or alt draw straight lines. Message thread.
class ActivationDisplay : public juce::Component, public Layoutable, public LoopPosUpdater {
public:
    /// A display that shows no loop takes a rate of 0.
    explicit ActivationDisplay(UiOwner& owner, int loop_poll_rate_hz = DEFAULT_RATE_HZ);

    void set_curve(const Activation& new_curve);
    const Activation& get_curve() const { return curve; }

    void set_on(bool now_on);
    bool is_on() const { return on; }

    /// What lies behind the curve. It may be null.
    void set_image(juce::Image new_image);

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

    /// Gets the edited curve at the end of each stroke.
    std::function<void(Activation)> on_commit;

    bool center_line = false;

    NamedColour env_clr{"shade7"};
    NamedColour env_clr_off{"shade4"};
    NamedColour center_line_clr{"shade7"};
    NamedColour pos_clr{"shade7"};
    NamedColour loop_clr{"shade4"};
    float alpha_off = 0.2f; ///< The opacity of the image while the lane is off.
    float y_base = 0.75f;   ///< The zero line, as a share of the height from the top.
    float y_scale = 0.8f;   ///< How much of the room above that line a value of 1 takes.
    float thick = 1.0f;
    float pos_line_thick = 1.5f;

private:
    struct Stroke {
        Activation edited;
        juce::Point<float> anchor; ///< Where the next segment begins.
    };

    void on_loop_pos_changed() override { repaint(); }
    void edit_segment(const juce::MouseEvent& event);

    float zero_line_y() const;
    juce::Point<float> to_curve(juce::Point<float> position) const;

    void paint_loop(juce::Graphics& g) const;
    void paint_image(juce::Graphics& g) const;
    void paint_curve(juce::Graphics& g) const;

    Activation curve;
    std::optional<Stroke> stroke;
    juce::Image image;
    bool on = false;
};

} // namespace zent
