/*
 * Keeps a JUCE label and the layout parameter `text` in step, and draws the text at a size taken
 * from the height. A finished edit goes through `set_text` just as text set by code does, and
 * `update_from_params` then brings the label into line. Both can notify the label's own listeners,
 * while `_on_text_edited` is kept for edits.
 */
#include "uikit/controls/text_label.h"

#include "uikit/look/drawing.h"

namespace zent {

juce::String UpperCaseFilter::filterNewText(juce::TextEditor& text_editor, const juce::String& input) {
    // The restriction is applied first, so the allowed characters must include the small letters
    // that may be typed: with "ABC" allowed, a typed "a" is dropped and does not become "A".
    return LengthAndCharacterRestriction::filterNewText(text_editor, input).toUpperCase();
}

TextLabel::TextLabel(UiOwner& ui_owner, const juce::String& initial_text)
    : Layoutable(ui_owner, *this), text(initial_text) {
    add_string_param("text", text);
    add_string_param("text_clr", text_clr);
    add_string_param("text_edit_clr", text_edit_clr);
    add_string_param("edit_frame_clr", edit_frame_clr);
    add_string_param("edit_back_clr", edit_back_clr);
    add_float_param("text_h", text_h);
    add_float_param("h_just", h_just);
    add_float_param("v_just", v_just);
    add_float_param("edit_multiline", edit_multiline);
    add_float_param("max_len", max_len);
    add_float_param("only_uppercase", only_uppercase);
    update_from_params();
}

TextLabel::~TextLabel() {
    unlink_all();
}

juce::String TextLabel::in_own_case(const juce::String& any_case) const {
    return only_uppercase > 0.5f ? any_case.toUpperCase() : any_case;
}

void TextLabel::set_text(const juce::String& new_text) {
    // The new text is compared in its final case, so "abc" changes nothing in a capitals-only
    // label that holds "ABC".
    if (const auto wanted = in_own_case(new_text); wanted != text) {
        text = wanted;
        update_from_params();
    }
}

void TextLabel::set_text_colour(const juce::String& colour_name) {
    if (std::exchange(text_clr.name, colour_name) != colour_name)
        repaint();
}

void TextLabel::make_editable() {
    setEditable(true, false, false);
}

void TextLabel::update_from_params() {
    // Only -1 and 1 count as vertical positions; a `v_just` of 0.5, say, is taken as 0.
    setJustificationType(justification_of(h_just, std::abs(v_just) == 1.0f ? v_just : 0.0f));
    if (getText() != text) {
        text = in_own_case(text);
        setText(text, juce::sendNotification);
    }
}

void TextLabel::resized() {
    update_from_params();
    juce::Label::resized();
}

void TextLabel::paint(juce::Graphics& g) {
    if (isVisible()) {
        g.setColour((isEnabled() ? text_clr : text_disabled_clr).get());
        g.setFont(font_for(static_cast<float>(getHeight()), text_h));
        g.drawFittedText(getText(), getLocalBounds(), getJustificationType(), 2);
    }
    paint_frame(g);
}

juce::TextEditor* TextLabel::createEditorComponent() {
    // The label takes ownership of the editor that is returned, and the editor that of the filter,
    // as the `true` passed with it asks.
    auto text_editor = std::make_unique<juce::TextEditor>(getName());
    text_editor->setFont(font_for(static_cast<float>(getHeight()), text_h));
    text_editor->setColour(juce::TextEditor::textColourId, text_clr.get());
    text_editor->setColour(juce::TextEditor::backgroundColourId, edit_back_clr.get());
    text_editor->setColour(juce::TextEditor::focusedOutlineColourId, edit_frame_clr.get());
    text_editor->setColour(juce::TextEditor::highlightColourId, juce::Colour(0x33FFFFFF));
    text_editor->setMultiLine(edit_multiline != 0.0f, true);

    if (only_uppercase > 0.5f)
        text_editor->setInputFilter(new UpperCaseFilter(static_cast<int>(max_len), allowed_chars), true);
    else
        text_editor->setInputRestrictions(static_cast<int>(max_len), allowed_chars);
    return text_editor.release();
}

void TextLabel::textEditorTextChanged(juce::TextEditor& text_editor) {
    // The base class commits the edit from here when the focus has gone, and deletes the editor.
    const juce::Component::SafePointer<juce::TextEditor> alive(&text_editor);
    _on_text_changing.emit(in_own_case(text_editor.getText()));
    if (alive != nullptr)
        juce::Label::textEditorTextChanged(text_editor);
}

void TextLabel::textWasEdited() {
    const auto edited = in_own_case(getText());
    // The label already holds the edit here, and `set_text` carries it over to `text`. The signal
    // goes out even when the result equals the old `text`.
    set_text(edited);
    _on_text_edited.emit(edited);
}

} // namespace zent
