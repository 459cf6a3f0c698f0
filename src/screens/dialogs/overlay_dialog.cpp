/*
 * A dialog is shown while it has a parent: opening adds it to the root widget "ogl_master", and
 * closing only removes it. The object and its kit live on for the next opening. Handlers and texts
 * are skipped for an id that yields no widget.
 */
#include "screens/dialogs/overlay_dialog.h"

#include "screens/editor/plugin_ui.h"
#include "uikit/controls/text_label.h"

namespace zent {

void cover_editor(PluginUi& editor, juce::Component& overlay) {
    if (auto* root = editor.kit.get<juce::Component>("ogl_master")) {
        root->addAndMakeVisible(overlay);
        overlay.toFront(false);
        overlay.setBounds(root->getLocalBounds());
    }
}

OverlayDialog::OverlayDialog(PluginUi& owning_editor, const juce::String& name)
    : V_Layout(owning_editor), kit(name), editor(owning_editor) {
    add_float_param("center_w", center_w);
    add_float_param("center_h", center_h);
    kit.add(name, this, false);
    // A hidden dialog needs no refill now, since its next opening does that.
    kit.after_layout.connect(this, [this] {
        if (is_shown())
            open();
    });
}

void OverlayDialog::apply_layout() {
    editor.layout_reader().add_kit(kit);
}

void OverlayDialog::on_press(const juce::String& widget_id, std::function<void()> handler) {
    if (auto* widget = kit.get<Layoutable>(widget_id))
        widget->observer._on_mouse_down.connect(this, std::move(handler));
}

void OverlayDialog::set_label(const juce::String& label_id, const juce::String& text) {
    if (auto* label = kit.get<TextLabel>(label_id))
        label->set_text(text);
}

void OverlayDialog::open() {
    fill_widgets();
    cover_editor(editor, *this);
    // Needed when reopening at an unchanged size, for which setBounds() brings no call of
    // resized().
    update_layout();
}

void OverlayDialog::close() {
    if (auto* parent = getParentComponent())
        parent->removeChildComponent(this);
}

void OverlayDialog::paint(juce::Graphics& g) {
    const auto area = getLocalBounds().toFloat();
    g.fillAll(backdrop_clr.get());
    g.setColour(panel_clr.get());
    // Shares of 0.5 and 0.6 turn 1000 by 800 into a centred 500 by 480.
    g.fillRect(area.withSizeKeepingCentre(area.getWidth() * center_w, area.getHeight() * center_h));
}

} // namespace zent
