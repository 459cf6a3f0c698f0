/*
 * Feeds a JUCE list box from an array of strings and picks the colour of each row as it is
 * painted. Changing the strings makes the list count its rows again, while colours and the
 * highlight are looked up by row number at paint time, so changing them takes a repaint alone.
 */
#include "uikit/controls/simple_list_box.h"

namespace zent {

SimpleListBox::SimpleListBox(UiOwner& ui_owner) : Layoutable(ui_owner, *this) {
    add_string_param("txt_clr", txt_clr);
    list.setModel(this);
    list.setColour(juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
    addAndMakeVisible(list);
    SimpleListBox::resized();
}

SimpleListBox::~SimpleListBox() {
    unlink_all();
}

void SimpleListBox::set_items(const juce::StringArray& new_items) {
    items = new_items;
    list.updateContent();
    repaint();
}

void SimpleListBox::add_item(const juce::String& item) {
    items.add(item);
    list.updateContent();
    repaint();
}

void SimpleListBox::set_row_colour(int row, juce::Colour colour) {
    row_colours[row] = colour;
    repaint();
}

void SimpleListBox::clear_row_colours() {
    row_colours.clear();
    repaint();
}

void SimpleListBox::set_highlighted_row(int row) {
    highlighted_row = row;
    repaint();
}

juce::Colour SimpleListBox::get_row_colour(int row) const {
    if (const auto own = row_colours.find(row); own != row_colours.end())
        return own->second;
    return row == highlighted_row ? NamedColour("dialog_red").get() : txt_clr.get();
}

void SimpleListBox::paintListBoxItem(int row, juce::Graphics& g, int width, int height, bool) {
    g.setColour(get_row_colour(row));
    g.setFont(0.7f * static_cast<float>(height));
    g.drawText(items[row], 2, 0, width, height, juce::Justification::centredLeft, true);
}

void SimpleListBox::resized() {
    constexpr int ROWS_IN_VIEW = 8;
    constexpr int HORIZONTAL_STEP_PX = 20;
    list.setBounds(getLocalBounds());
    // A height of 200 gives 200 / 8 + 1 = 26 pixels a row, so the eighth is cut off slightly at
    // the bottom. The added pixel also keeps the row height above zero when the box is lower than
    // eight pixels.
    list.setRowHeight(getHeight() / ROWS_IN_VIEW + 1);

    // The list does this too when its row height is set; done here, it does not hang on that. The viewport only acts
    // on a change.
    list.getViewport()->setSingleStepSizes(HORIZONTAL_STEP_PX, list.getRowHeight());
    list.updateContent();
}

} // namespace zent
