/*
 * Shows one page at a time and is switched by name, without a visible tab bar. Pages come in
 * through `add_tab`, which takes ownership, or through `add_child`, which leaves it with the
 * caller. Both keep the page's name equal to the tab's, because `find_tab` searches the names of
 * the pages.
 */
#include "uikit/layout/tabbed_layout.h"

namespace zent {

namespace {

class InvisibleTabBarButton : public juce::TabBarButton {
public:
    using TabBarButton::TabBarButton;

    void paintButton(juce::Graphics&, bool, bool) override {}
};

} // namespace

TabbedLayout::TabbedLayout(UiOwner& ui_owner)
    : juce::TabbedComponent(juce::TabbedButtonBar::TabsAtTop), Layoutable(ui_owner, *this) {
    setOutline(0);
    setTabBarDepth(0);
}

TabbedLayout::~TabbedLayout() {
    unlink_all();
}

void TabbedLayout::add_tab(std::unique_ptr<juce::Component> page, const juce::String& name) {
    Layoutable::add_child(page.get(), false);
    page->setName(name);
    addTab(name, juce::Colours::transparentBlack, page.release(), true);
}

void TabbedLayout::add_child(juce::Component* page, bool) {
    // A layout that is applied again brings pages that have a tab already, or whose predecessors have died.
    for (int index = getNumTabs(); --index >= 0;)
        if (const auto* other = getTabContentComponent(index); other == nullptr || other == page)
            removeTab(index);

    Layoutable::add_child(page, false);
    // Hidden first, because the tabbed component itself shows the page of the current tab. As a
    // child, a page that is not current is still reached by `update_layout`.
    page->setVisible(false);
    addChildComponent(page);
    addTab(page->getName(), juce::Colours::transparentBlack, page, false);
}

// With duplicate names the first tab wins. On -1, `set_tab` and `remove_tab` do nothing.
int TabbedLayout::find_tab(const juce::String& name) const {
    for (int index = 0; index < getNumTabs(); ++index)
        if (const auto* page = getTabContentComponent(index); page != nullptr && page->getName() == name)
            return index;
    return -1;
}

void TabbedLayout::set_tab(const juce::String& name) {
    if (const int index = find_tab(name); index >= 0)
        setCurrentTabIndex(index);
}

void TabbedLayout::remove_tab(const juce::String& name) {
    if (const int index = find_tab(name); index >= 0)
        removeTab(index);
}

void TabbedLayout::currentTabChanged(int index, const juce::String& name) {
    if (!_on_tab_change.emit(index, name))
        _tab_name.set(name);
}

juce::TabBarButton* TabbedLayout::createTabButton(const juce::String& name, int) {
    // The tab bar takes ownership of the button.
    return new InvisibleTabBarButton(name, getTabbedButtonBar());
}

} // namespace zent
