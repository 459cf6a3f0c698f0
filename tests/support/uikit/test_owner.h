#pragma once

#include "uikit/layout/layout_reader.h"
#include "uikit/look/colour_registry.h"
#include "uikit/look/look_and_feel.h"
#include "uikit/ui_owner.h"
#include "vocabulary/settings_keys.h"

namespace zent {

/// The least that widgets need in place of an editor: the colours, the look, a reader without a text, and settings with
/// OpenGL switched off.
class TestOwner : public UiOwner {
public:
    explicit TestOwner(ZentUndoManager* undo_to_use = nullptr) : undo(undo_to_use) {
        read_default_colours();
        look_and_feel.emplace();
        properties.setValue(DISABLE_OPEN_GL, true);
    }

    LayoutReader& layout_reader() override { return reader; }
    const Logging& logging() const override { return log; }
    ZentUndoManager* undo_manager() override { return undo; }
    juce::PropertySet* settings() override { return &properties; }

    /// What has been logged since this owner was made.
    juce::String logged() const { return LogFile::location().loadFileAsString().substring(log_start); }

private:
    Logging log;
    const int log_start = LogFile::location().loadFileAsString().length();
    ZentUndoManager* const undo;
    juce::PropertySet properties;
    std::optional<SharedLookAndFeel> look_and_feel;
    LayoutReader reader{*this, log};
};

} // namespace zent
