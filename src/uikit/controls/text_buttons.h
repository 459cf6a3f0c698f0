#pragma once

#include "uikit/layout/layoutable.h"
#include "uikit/sync/syncable.h"

namespace zent {

/// The layout parameters and the drawing that the two text buttons share.
struct ButtonCaption {
    explicit ButtonCaption(Layoutable& layoutable);

    /// Draws the border and the button's text, and leaves their colour and font set.
    void paint_caption(juce::Graphics& g, const juce::Button& button, juce::Colour enabled_colour) const;

    float text_h = 0.9f;
    float draw_border = 0.0f;
    float border_strength = 3.0f;
    NamedColour disabled_clr{"text_disabled"};
};

/// A push button that shows `text`, from the next resize on. Message thread.
class TextActionButton : public juce::TextButton, public Layoutable, public SyncableButton, public ButtonCaption {
public:
    TextActionButton(UiOwner& owner, const juce::String& initial_text);
    ~TextActionButton() override;

    bool can_start_drag() const override { return false; }
    void resized() override { setButtonText(text); }
    void paintButton(juce::Graphics& g, bool is_highlighted, bool is_down) override;

    juce::String text;
    NamedColour text_clr{"text_normal"};
};

/// A switch that shows `text` or, while that is empty, `on_text` and `off_text`. Message thread.
class TextToggleButton : public juce::ToggleButton, public Layoutable, public SyncableButton, public ButtonCaption {
public:
    explicit TextToggleButton(UiOwner& owner);
    ~TextToggleButton() override;

    /// Call it after changing one of the texts.
    void update_text();

    void on_params_applied() override;
    juce::String get_tooltip() const override;
    void resized() override;
    void paintButton(juce::Graphics& g, bool is_highlighted, bool is_down) override;

    float group_id = 0.0f; ///< The radio group, from the next resize on; 0 is none.
    float underline = 0.0f;
    float underline_h = 0.1f;
    juce::String text;
    juce::String on_text{"ON"};
    juce::String off_text{"OFF"};
    juce::String tooltip_off;
    juce::String state; ///< "on" switches the button on when the layout is applied.
    NamedColour on_clr{"text_on"};
    NamedColour off_clr{"text_off"};

    /// Both follow every change of the toggle state, and hovering and pressing too.
    Signal<> on_state_changed{"TextToggleButton::on_state_changed"};
    Signal<bool> on_new_state{"TextToggleButton::on_new_state"};

protected:
    void buttonStateChanged() override;
};

} // namespace zent
