#pragma once

#include "uikit/layout/layoutable.h"

namespace zent {

/// An input filter that also turns what it lets through into capitals.
class UpperCaseFilter : public juce::TextEditor::LengthAndCharacterRestriction {
public:
    using LengthAndCharacterRestriction::LengthAndCharacterRestriction;

    juce::String filterNewText(juce::TextEditor& text_editor, const juce::String& input) override;
};

/// A text whose size follows the height of the widget. The public members are layout parameters, except
/// `text_disabled_clr` and `allowed_chars`; text and justification take effect at the next resize. Message thread.
class TextLabel : public juce::Label, public Layoutable {
public:
    explicit TextLabel(UiOwner& owner, const juce::String& initial_text = {});
    ~TextLabel() override;

    /// Does nothing for the current text.
    void set_text(const juce::String& new_text);

    /// Changes `text_clr` and repaints.
    void set_text_colour(const juce::String& colour_name);

    /// A single click starts an edit, and losing the focus keeps it.
    void make_editable();

    /// Shows `text` with the current justification.
    void update_from_params();

    void paint(juce::Graphics& g) override;
    void resized() override;

    juce::String text;
    NamedColour text_clr{"text_normal"};
    NamedColour text_disabled_clr{"text_disabled"};
    NamedColour text_edit_clr{"shade9"};
    NamedColour edit_back_clr{"panel_back_clr"};
    NamedColour edit_frame_clr{"shade9"};
    float text_h = 0.8f;
    float h_just = 0.0f;
    float v_just = 0.0f;
    juce::String allowed_chars; ///< Empty allows all.
    float max_len = 0.0f;       ///< 0 is no limit.
    float edit_multiline = 1.0f;
    float only_uppercase = 0.0f;

    /// An edit has changed the text.
    Signal<juce::String> _on_text_edited;

    /// The editor's text, on every change while typing.
    Signal<juce::String> _on_text_changing;

protected:
    juce::TextEditor* createEditorComponent() override;
    void textEditorTextChanged(juce::TextEditor& text_editor) override;
    void textWasEdited() override;

private:
    juce::String in_own_case(const juce::String& any_case) const;
};

} // namespace zent
