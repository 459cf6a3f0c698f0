#pragma once

#include "uikit/layout/layoutable.h"

namespace zent {

/// A list of texts, eight rows high. Row colours and the highlight stay when the items change. Message thread.
class SimpleListBox : public juce::ListBoxModel, public juce::Component, public Layoutable {
public:
    explicit SimpleListBox(UiOwner& owner);
    ~SimpleListBox() override;

    const juce::StringArray& get_items() const { return items; }
    void set_items(const juce::StringArray& new_items);
    void add_item(const juce::String& item);
    void clear_items() { set_items({}); }

    /// A row's own colour wins over the highlight.
    void set_row_colour(int row, juce::Colour colour);
    void clear_row_colours();

    void set_scroll_bar_colour(juce::Colour colour) {
        list.getVerticalScrollBar().setColour(juce::ScrollBar::thumbColourId, colour);
    }

    /// -1 for none.
    void set_highlighted_row(int row);
    int get_highlighted_row() const { return highlighted_row; }

    juce::Colour get_row_colour(int row) const;

    /// In this component's coordinates.
    juce::Rectangle<int> get_row_bounds(int row) const { return list.getRowPosition(row, true); }

    int getNumRows() override { return items.size(); }
    void paintListBoxItem(int row, juce::Graphics& g, int width, int height, bool is_selected) override;
    void listBoxItemClicked(int row, const juce::MouseEvent&) override { _on_row_clicked.emit(row); }
    void listBoxItemDoubleClicked(int row, const juce::MouseEvent&) override { _on_row_double_clicked.emit(row); }
    void resized() override;

    NamedColour txt_clr{"shade6"};
    Signal<int> _on_row_clicked;
    Signal<int> _on_row_double_clicked;

private:
    juce::StringArray items;
    std::map<int, juce::Colour> row_colours;
    int highlighted_row = -1;
    juce::ListBox list;
};

} // namespace zent
