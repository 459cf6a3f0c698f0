/*
 * Draws two buttons out of text, one for pushing and one that switches. Both take the drawing of
 * border and caption from `ButtonCaption`, and differ in how they choose the colour and the text.
 * The switch brings its caption up to date before it tells listeners of a change, so they find the
 * new text in place.
 */
#include "uikit/controls/text_buttons.h"

#include "uikit/look/drawing.h"

namespace zent {

ButtonCaption::ButtonCaption(Layoutable& layoutable) {
    layoutable.add_float_param("text_h", text_h);
    layoutable.add_float_param("draw_border", draw_border);
    layoutable.add_float_param("border_strength", border_strength);
    layoutable.add_string_param("disabled_clr", disabled_clr);
}

void ButtonCaption::paint_caption(juce::Graphics& g, const juce::Button& button, juce::Colour enabled_colour) const {
    g.setColour(button.isEnabled() ? enabled_colour : disabled_clr.get());
    if (draw_border > 0.0f)
        g.drawRect(button.getLocalBounds().toFloat(), border_strength);

    g.setFont(font_for(static_cast<float>(button.getHeight()), text_h));
    g.drawFittedText(button.getButtonText(), button.getLocalBounds(), juce::Justification::centred, 10);
}

// The cast is needed because this object is a `ButtonCaption` as well, so a plain `*this` would
// fit the copy constructor equally well and the call would be ambiguous.
TextActionButton::TextActionButton(UiOwner& ui_owner, const juce::String& initial_text)
    : Layoutable(ui_owner, *this), SyncableButton(*this, *this), ButtonCaption(static_cast<Layoutable&>(*this)),
      text(initial_text) {
    add_string_param("text", text);
    add_string_param("text_clr", text_clr);
}

TextActionButton::~TextActionButton() {
    unlink_all();
}

void TextActionButton::paintButton(juce::Graphics& g, bool is_highlighted, bool is_down) {
    auto colour = text_clr.get();
    // Hovering and pressing add up, so a button pressed under the pointer is brightened twice.
    if (is_highlighted)
        colour = highlighted(colour);
    if (is_down)
        colour = highlighted(colour);
    paint_caption(g, *this, colour);
    paint_frame(g);
}

TextToggleButton::TextToggleButton(UiOwner& ui_owner)
    : Layoutable(ui_owner, *this), SyncableButton(*this, *this), ButtonCaption(static_cast<Layoutable&>(*this)) {
    add_float_param("underline", underline);
    add_float_param("underline_h", underline_h);
    add_float_param("group_id", group_id);
    add_string_param("text", text);
    add_string_param("on_text", on_text);
    add_string_param("off_text", off_text);
    add_string_param("state", state);
    add_string_param("tooltip_off", tooltip_off);
    add_string_param("on_clr", on_clr);
    add_string_param("off_clr", off_clr);
    update_text();
}

TextToggleButton::~TextToggleButton() {
    unlink_all();
}

void TextToggleButton::update_text() {
    setButtonText(text.isNotEmpty() ? text : getToggleState() ? on_text : off_text);
}

void TextToggleButton::on_params_applied() {
    // Any other `state` leaves the switch as it is. The text is updated afterwards even so, since
    // the parameters may have changed it without a flip.
    if (state == "on")
        setToggleState(true, juce::sendNotification);
    update_text();
}

juce::String TextToggleButton::get_tooltip() const {
    if (!getToggleState() && tooltip_off.isNotEmpty())
        return tooltip_off;
    return tooltip.isNotEmpty() ? tooltip : "Button state is set to: " + getButtonText();
}

void TextToggleButton::resized() {
    setRadioGroupId(static_cast<int>(group_id));
}

void TextToggleButton::buttonStateChanged() {
    update_text();
    // `on_new_state` goes out only when emitting `on_state_changed` returns false.
    if (!on_state_changed.emit())
        on_new_state.emit(getToggleState());
}

void TextToggleButton::paintButton(juce::Graphics& g, bool is_highlighted, bool is_down) {
    // While it is held down, the button shows the colour of the state it is about to take.
    const auto colour = (getToggleState() != is_down ? on_clr : off_clr).get();
    paint_caption(g, *this, is_highlighted || is_down ? highlighted(colour) : colour);

    if (underline > 0.0f && getToggleState()) {
        auto bounds = getLocalBounds().toFloat();
        const float width = g.getCurrentFont().getStringWidthFloat(getButtonText()) + 0.1f * bounds.getWidth();
        const float height = underline_h * bounds.getHeight();
        g.fillRect(bounds.removeFromBottom(height).withSizeKeepingCentre(width, height));
    }
    paint_frame(g);
}

} // namespace zent
