#pragma once

#include "uikit/layout/containers.h"

#include <functional>

namespace zent {

using DragDetails = juce::DragAndDropTarget::SourceDetails;

/// A drop zone that lights up along with another while an item is dragged over that one.
class FileDropPartner {
public:
    virtual void partner_enter(const DragDetails& details) = 0;
    virtual void partner_exit(const DragDetails& details) = 0;
    virtual ~FileDropPartner() = default;
};

/// An `H_Layout` or `V_Layout` that takes dropped files and items. While a drag of interest hovers, it shows a text in
/// place of its children; afterwards it shows all of them, also those that were hidden before. Message thread.
template <typename Layout>
class FileDropLayout : public Layout,
                       public juce::FileDragAndDropTarget,
                       public juce::DragAndDropTarget,
                       public FileDropPartner {
public:
    explicit FileDropLayout(UiOwner& owner, const LayoutNumbers& numbers = {});

    bool isInterestedInFileDrag(const juce::StringArray& files) override;
    void fileDragEnter(const juce::StringArray& files, int x, int y) override;
    void fileDragExit(const juce::StringArray& files) override;
    void filesDropped(const juce::StringArray& files, int x, int y) override;

    bool isInterestedInDragSource(const DragDetails& details) override;
    void itemDragEnter(const DragDetails& details) override;
    void itemDragExit(const DragDetails& details) override;
    void itemDropped(const DragDetails& details) override;

    void partner_enter(const DragDetails& details) override;
    void partner_exit(const DragDetails& details) override;

    void paint(juce::Graphics& g) override;

    bool is_active() const { return active; }

    /// What the active zone says: the drop-text callback's answer, or else `text`.
    const juce::String& get_shown_text() const { return drop_text.isNotEmpty() ? drop_text : text; }

    /// An interest callback that is not set refuses.
    std::function<bool(const juce::StringArray&)> file_interest;
    std::function<void(const juce::StringArray&)> file_dropped;
    std::function<juce::String(const juce::StringArray&)> file_drop_text;
    std::function<bool(const DragDetails&)> item_interest;
    std::function<void(const DragDetails&)> item_dropped;
    std::function<juce::String(const DragDetails&)> item_drop_text;

    FileDropPartner* partner = nullptr;
    NamedColour drop_zone_clr{"green"};
    NamedColour text_clr{"shade9"};
    float text_h = 0.8f;
    float n_lines = 1.0f;
    juce::String text;

private:
    void set_active(bool now_active, const juce::String& new_drop_text = {});

    bool active = false;
    juce::String drop_text;
};

extern template class FileDropLayout<H_Layout>;
extern template class FileDropLayout<V_Layout>;

} // namespace zent
