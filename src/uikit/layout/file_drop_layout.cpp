/*
 * Turns a row or column into a drop zone whose behaviour comes from the callbacks set on it. An
 * enter event asks the matching interest callback, and if that accepts, `set_active` hides the
 * children and `paint` shows the drop text instead. A drop asks again, runs the drop callback and
 * then takes the path of an exit. Item drags are also passed on to `partner`, which decides by its
 * own callbacks.
 */
#include "uikit/layout/file_drop_layout.h"

#include "uikit/look/drawing.h"

namespace zent {

template <typename Layout>
FileDropLayout<Layout>::FileDropLayout(UiOwner& ui_owner, const LayoutNumbers& numbers) : Layout(ui_owner, numbers) {
    this->add_string_param("drop_zone_clr", drop_zone_clr);
    this->add_string_param("text_clr", text_clr);
    this->add_string_param("text", text);
    this->add_float_param("text_h", text_h);
    this->add_float_param("n_lines", n_lines);
}

template <typename Layout>
bool FileDropLayout<Layout>::isInterestedInFileDrag(const juce::StringArray& files) {
    return file_interest && file_interest(files);
}

template <typename Layout>
void FileDropLayout<Layout>::fileDragEnter(const juce::StringArray& files, int, int) {
    if (isInterestedInFileDrag(files))
        set_active(true, file_drop_text ? file_drop_text(files) : juce::String());
}

// The zone does not ask for interest again when it is left: a drop may have moved the files or changed the answer.
template <typename Layout>
void FileDropLayout<Layout>::fileDragExit(const juce::StringArray&) {
    set_active(false);
}

template <typename Layout>
void FileDropLayout<Layout>::filesDropped(const juce::StringArray& files, int, int) {
    // The drop callback may delete this layout, so no member may be touched afterwards until
    // `alive` has been checked.
    const juce::Component::SafePointer<juce::Component> alive(this);
    if (file_dropped && isInterestedInFileDrag(files))
        file_dropped(files);
    if (alive != nullptr)
        fileDragExit(files);
}

template <typename Layout>
bool FileDropLayout<Layout>::isInterestedInDragSource(const DragDetails& details) {
    return item_interest && item_interest(details);
}

template <typename Layout>
void FileDropLayout<Layout>::itemDragEnter(const DragDetails& details) {
    partner_enter(details);
    // Calls the partner's `partner_enter` rather than its `itemDragEnter`, so two zones may name
    // each other as partners without endless recursion.
    if (partner != nullptr)
        partner->partner_enter(details);
}

template <typename Layout>
void FileDropLayout<Layout>::itemDragExit(const DragDetails& details) {
    partner_exit(details);
    if (partner != nullptr)
        partner->partner_exit(details);
}

template <typename Layout>
void FileDropLayout<Layout>::itemDropped(const DragDetails& details) {
    const juce::Component::SafePointer<juce::Component> alive(this);
    if (item_dropped && isInterestedInDragSource(details))
        item_dropped(details);
    if (alive != nullptr)
        itemDragExit(details);
}

template <typename Layout>
void FileDropLayout<Layout>::partner_enter(const DragDetails& details) {
    if (isInterestedInDragSource(details))
        set_active(true, item_drop_text ? item_drop_text(details) : juce::String());
}

template <typename Layout>
void FileDropLayout<Layout>::partner_exit(const DragDetails&) {
    set_active(false);
}

template <typename Layout>
void FileDropLayout<Layout>::set_active(bool now_active, const juce::String& new_drop_text) {
    // An exit also arrives for a drag that was refused. Returning here keeps it from showing
    // children that were hidden for other reasons.
    if (!active && !now_active)
        return;

    active = now_active;
    drop_text = new_drop_text;
    // Only `Layoutable` children are switched; a plain component keeps its visibility.
    for (auto* child : layoutable_children(*this))
        child->get_component().setVisible(!active);
    this->repaint();
}

template <typename Layout>
void FileDropLayout<Layout>::paint(juce::Graphics& g) {
    if (!active) {
        Layout::paint(g);
        return;
    }

    g.fillAll(drop_zone_clr.get());
    g.setColour(text_clr.get());
    g.setFont(font_for(static_cast<float>(this->getHeight()), text_h));
    g.drawFittedText(get_shown_text(), this->getLocalBounds(), juce::Justification::centred, static_cast<int>(n_lines));
}

// The member templates are defined in this source file, so a further base layout needs its own
// line here and an `extern` line in the header.
template class FileDropLayout<H_Layout>;
template class FileDropLayout<V_Layout>;

} // namespace zent
