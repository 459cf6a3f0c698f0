#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace zent {

/// The look of menus and alert boxes, and the embedded typeface. The named colours must have been read.
/// Message thread, or under the message-manager lock.
class LookAndFeel : public juce::LookAndFeel_V4 {
public:
    LookAndFeel();

    void drawCallOutBoxBackground(juce::CallOutBox&, juce::Graphics&, const juce::Path& outline, juce::Image&) override;
    void drawAlertBox(juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& text_area,
                      juce::TextLayout&) override;
    void drawPopupMenuBackground(juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem(juce::Graphics&, const juce::Rectangle<int>& area, bool is_separator, bool is_active,
                           bool is_highlighted, bool is_ticked, bool has_sub_menu, const juce::String& text,
                           const juce::String& shortcut_text, const juce::Drawable* icon,
                           const juce::Colour* text_colour) override;
    juce::Font getPopupMenuFont() override;
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu(juce::ComboBox&, juce::Label&) override;

    float popup_font_height = 20.0f;
};

/// A hold on the one `LookAndFeel` of the process, which is JUCE's default for as long as anyone holds it. Make it
/// before the widgets and let it die after them. Message thread.
class SharedLookAndFeel {
public:
    LookAndFeel& operator*() const { return installed->look_and_feel; }
    LookAndFeel* operator->() const { return &installed->look_and_feel; }

private:
    struct Installed {
        Installed();
        ~Installed();

        LookAndFeel look_and_feel;
    };

    juce::SharedResourcePointer<Installed> installed;
};

} // namespace zent
