#pragma once

#include "widgets/side_bar/patch_detail_widget.h"
#include "widgets/side_bar/side_bar_element.h"

#include <vector>

namespace zent {

class PatchDisplayCache;

/// The column of entries inside the side bar. Rows have whole heights, however long the list is.
class SideBarContainer : public V_Layout {
public:
    using V_Layout::V_Layout;

    /// Gives every entry its row, and itself the height of all of them.
    void lay_out(int width);
    void resized() override {}

    int item_height = 100; ///< Of a closed entry's row.
};

/// The scrolling list of patches. Only entries that are painted read their files. Message thread.
class SideBar : public juce::Viewport, public Layoutable, private juce::Timer {
public:
    SideBar(UiOwner& owner, PatchDisplayCache& display_cache, std::shared_ptr<LaneSrcResolver> resolver);
    ~SideBar() override;

    /// Replaces all entries. The scroll position stays, and so does which patch is open.
    void set_patches(const juce::Array<PatchEntry>& patches);

    const std::vector<std::unique_ptr<SideBarElement>>& get_elements() const { return elements; }

    void resized() override;
    void scrollBarMoved(juce::ScrollBar* bar, double new_start) override;

    /// A patch, and whether it is to be a favourite.
    Signal<juce::File, bool> _on_fav_toggle{"SideBar::_on_fav_toggle"};
    Signal<juce::File> _on_double_click{"SideBar::_on_double_click"};
    Signal<SideBarElement&> _on_menu_request{"SideBar::_on_menu_request"};

private:
    friend class SideBarElement;

    void toggle_open(SideBarElement& element);
    void show_details_in(SideBarElement& element);
    void lay_out_entries();
    void update_thumb_colour();
    void timerCallback() override;

    float nbr_items = 15.0f; ///< Closed entries in the view's height.
    float thumb_size = 1.0f; ///< The scroll bar's thickness, in percent of the width.
    float margin = 0.2f;     ///< Above a new entry, until it gets its row.
    float text_h = 0.4f;     ///< The name's share of an entry's height.
    NamedColour thumb_clr{"shade5"};
    NamedColour text_clr{"text_normal"};
    NamedColour open_clr{"gold"};

    PatchDisplayCache& display_cache;
    const std::shared_ptr<juce::Drawable> star_on;
    const std::shared_ptr<juce::Drawable> star_off;

    SideBarContainer container;
    std::vector<std::unique_ptr<SideBarElement>> elements;
    PatchDetailWidget details;
    juce::File open_file;

    int thumb_countdown_s = -1;
    bool thumb_shown = true;
};

} // namespace zent
