/*
 * Shows a text editor, a popup menu and an alert box inside a layout, where they stay open. The
 * editor and the alert are real JUCE components, added as children and fitted again at each
 * resize, while the menu is only painted through the look and feel.
 */
#pragma once

#include "uikit/controls/text_label.h"
#include "uikit/layout/containers.h"

namespace zent {

// Things that normally come and go in windows of their own, held still.

class EditingExhibit : public TextLabel {
public:
    using TextLabel::TextLabel;

    void resized() override {
        TextLabel::resized();
        text_editor.reset(createEditorComponent());
        text_editor->setText(text);
        // The text has to be in place first, since JUCE limits a selection to the text there is.
        // With "editing", the range from 0 to 4 selects "edit".
        text_editor->setHighlightedRegion({0, 4});
        text_editor->setBounds(getLocalBounds());
        addAndMakeVisible(*text_editor);
    }

private:
    std::unique_ptr<juce::TextEditor> text_editor;
};

class MenuExhibit : public LayoutContainer {
public:
    using LayoutContainer::LayoutContainer;

    void paint(juce::Graphics& g) override {
        const juce::StringArray items{"normal", "highlighted", "ticked", "separator", "inactive", "sub-menu", "icon"};
        juce::DrawableRectangle icon;
        icon.setRectangle(juce::Rectangle(12.0f, 12.0f));
        icon.setFill(NamedColour("gold").get());

        getLookAndFeel().drawPopupMenuBackground(g, getWidth(), getHeight());
        auto area = getLocalBounds();
        // The division is in whole pixels: a height of 200 gives each of the 7 rows 28, and the
        // last 4 pixels stay plain background.
        for (const auto& item : items)
            getLookAndFeel().drawPopupMenuItem(g, area.removeFromTop(getHeight() / items.size()), item == "separator",
                                               item != "inactive", item == "highlighted", item == "ticked",
                                               item == "sub-menu", item, {}, item == "icon" ? &icon : nullptr, nullptr);
    }
};

class AlertExhibit : public LayoutContainer {
public:
    explicit AlertExhibit(UiOwner& ui_owner) : LayoutContainer(ui_owner) {
        alert.addButton("OK", 1);
        alert.addButton("CANCEL", 0);
        addAndMakeVisible(alert);
    }

    void resized() override {
        const juce::RectanglePlacement placement(juce::RectanglePlacement::centred);
        // JUCE's bounds leave the transform out, so each resize starts from the alert's own size.
        // An alert of 400 by 200 in a space of 200 by 200 is drawn at half size, centred.
        alert.setTransform(placement.getTransformToFit(alert.getBounds().toFloat(), getLocalBounds().toFloat()));
    }

private:
    juce::AlertWindow alert{"Alert box", "Shall this question be answered?", juce::MessageBoxIconType::QuestionIcon};
};

} // namespace zent
