#pragma once

#include "params/plugin_param.h"
#include "uikit/layout/containers.h"
#include "uikit/ui_kit.h"
#include "widgets/services.h"

namespace zent {

/// What the pages of all modulation sources share: the source's tree, and a kit that is built from one definition of
/// the layout text. Message thread.
class SourcePage : public H_Layout {
public:
    SourcePage(const Services& services, const juce::String& layout_name, const juce::ValueTree& source_tree);
    ~SourcePage() override;

    /// One of the source's own parameters.
    std::shared_ptr<PluginParam> param(const juce::String& name) const;

    /// Calls `show` now, and after each change of the parameter.
    void follow(const PluginParam& followed, const std::function<void()>& show);

    /// Opens a menu that closes with the page. After that, neither its actions nor `on_closed` are called.
    void show_menu(const juce::PopupMenu& menu, const juce::PopupMenu::Options& options,
                   const std::function<void()>& on_closed = {});
    juce::PopupMenu::Options menu_at_mouse();

    const Services services;
    juce::ValueTree tree;
    UiKit kit;

protected:
    /// Applies the layout and binds its controls. Call it once the kit holds the page's own widgets.
    void build_layout();

private:
    int num_open_menus = 0;
};

} // namespace zent
