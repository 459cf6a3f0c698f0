#pragma once

#include "uikit/layout/containers.h"
#include "uikit/ui_kit.h"

#include <functional>

namespace zent {

class PluginUi;

/// Puts `overlay` in front of everything in the editor, at its full size.
void cover_editor(PluginUi& editor, juce::Component& overlay);

/// A dialog inside the editor's window: a panel on a backdrop that darkens and blocks the rest. Its contents come from
/// the definition of its name in the layout text. Message thread.
class OverlayDialog : public V_Layout {
public:
    bool is_shown() const { return getParentComponent() != nullptr; }
    void close();

    void paint(juce::Graphics& g) override;

    UiKit kit;

protected:
    OverlayDialog(PluginUi& editor, const juce::String& name);

    /// Builds the contents, once the widgets that code makes are in the kit.
    void apply_layout();

    void on_press(const juce::String& id, std::function<void()> handler);
    void set_label(const juce::String& id, const juce::String& text);

    /// Shows the dialog, with its widgets filled.
    void open();

    /// Also called after the layout has been applied again, which resets the widgets' texts.
    virtual void fill_widgets() = 0;

    PluginUi& editor;

private:
    NamedColour backdrop_clr{"trans_dark"};
    NamedColour panel_clr{"panel_back_clr"};
    float center_w = 0.5f; ///< The panel's share of the width.
    float center_h = 0.6f;
};

} // namespace zent
