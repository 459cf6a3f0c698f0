#pragma once

#include "core/log.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <memory>

namespace zent {

class LayoutReader;
class SelectionGroup;
class ZentUndoManager;

/// The name of the editor's own kit, and of its definition in the layout text.
inline constexpr const char* MAIN_KIT_NAME = "plugin_ui";

/// The selection group of the parameter sliders.
inline constexpr const char* SLIDER_GROUP = "slider";

/// What widgets need of the editor they live in. It outlives them all. Message thread.
class UiOwner {
public:
    virtual ~UiOwner() = default;

    virtual LayoutReader& layout_reader() = 0;
    virtual const Logging& logging() const = 0;

    /// May be null.
    virtual ZentUndoManager* undo_manager() = 0;

    /// The global settings. May be null.
    virtual juce::PropertySet* settings() = 0;

    /// Makes the group when it is first asked for.
    std::shared_ptr<SelectionGroup> get_selection_group(const juce::String& name);

    /// `component` must be a `Selectable`.
    void add_to_selection_group(const juce::String& name, juce::Component* component);

private:
    std::map<juce::String, std::shared_ptr<SelectionGroup>> selection_groups;
};

} // namespace zent
