#pragma once

#include "uikit/layout/layoutable.h"

namespace zent {

/// A stack of pages of which one is shown. There is no tab bar: code switches by the pages' component names.
/// Message thread.
class TabbedLayout : public juce::TabbedComponent, public Layoutable {
public:
    explicit TabbedLayout(UiOwner& owner);
    ~TabbedLayout() override;

    /// Adds a page that this layout owns, and gives it the name.
    void add_tab(std::unique_ptr<juce::Component> page, const juce::String& name);

    /// Adds a page under its own name, without owning it.
    void add_child(juce::Component* page, bool make_visible = true) override;

    /// -1 if no page has the name.
    int find_tab(const juce::String& name) const;

    /// Both do nothing for an unknown name.
    void set_tab(const juce::String& name);
    void remove_tab(const juce::String& name);

    Signal<int, juce::String> _on_tab_change{"TabbedLayout::_on_tab_change"};
    SharedProperty<juce::String> _tab_name{"TabbedLayout::_tab_name", {}};

private:
    void currentTabChanged(int index, const juce::String& name) override;
    juce::TabBarButton* createTabButton(const juce::String& name, int index) override;
};

} // namespace zent
