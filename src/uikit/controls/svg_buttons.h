#pragma once

#include "uikit/layout/layoutable.h"
#include "uikit/sync/syncable.h"

#include <optional>

namespace zent {

/// A push button drawn from a white symbol, which takes the colour of the button's state. Without a symbol it draws
/// only its frame. It uses `onStateChange` itself. Message thread.
class SvgActionButton : public juce::DrawableButton, public Layoutable, public SyncableButton {
public:
    SvgActionButton(UiOwner& owner, std::shared_ptr<juce::Drawable> symbol);
    SvgActionButton(UiOwner& owner, const void* svg_bytes, size_t num_bytes);
    ~SvgActionButton() override;

    /// Makes changed colours show. Every resize does so too.
    virtual void rebuild_images();

    juce::String get_tooltip() const override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& event) override;
    void paintButton(juce::Graphics& g, bool is_highlighted, bool is_down) override;

    /// JUCE's would go down with the focus that a press brings, and so be heard before `on_click`.
    void focusGained(FocusChangeType) override {}

    NamedColour symb_disabled{"symb_disabled"}; ///< "disabled_clr"
    NamedColour symb_off{"symb_off"};           ///< "off_clr"
    NamedColour symb_on{"symb_on"};             ///< "on_clr"
    juce::String tooltip_off;

    /// First thing on a press, with the toggle state before it.
    Signal<bool, const juce::MouseEvent&> on_click{"SvgActionButton::on_click"};

    /// Once the press has been handled, with the toggle state after it.
    Signal<bool> after_click{"SvgActionButton::after_click"};

    /// The toggle state, whenever it or the button's state changes, except while the button is merely hovered.
    Signal<bool> on_toggle_state_change{"SvgActionButton::on_toggle_state_change"};

protected:
    /// With a null `off_symbol`, the one symbol serves for both toggle states.
    void build_images(const juce::Drawable* off_symbol);

private:
    struct Recipe {
        juce::Colour on, off, disabled;
        const juce::Drawable* off_symbol;

        bool operator==(const Recipe&) const = default;
    };

    const std::shared_ptr<juce::Drawable> drawable;
    std::optional<Recipe> built;
    bool rebuilding = false;
};

/// A switch that flips as the mouse goes down. Its off symbol is used from the first resize on.
class SvgToggleButton : public SvgActionButton {
public:
    SvgToggleButton(UiOwner& owner, std::shared_ptr<juce::Drawable> on_symbol,
                    std::shared_ptr<juce::Drawable> off_symbol = {});

    void rebuild_images() override { build_images(drawable_off.get()); }

private:
    const std::shared_ptr<juce::Drawable> drawable_off;
};

class PowerButton : public SvgToggleButton {
public:
    explicit PowerButton(UiOwner& owner);
};

class PlusButton : public SvgActionButton {
public:
    explicit PlusButton(UiOwner& owner);
};

} // namespace zent
