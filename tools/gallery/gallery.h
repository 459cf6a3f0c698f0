#pragma once

#include "uikit/layout/layout_reader.h"
#include "uikit/look/look_and_feel.h"
#include "uikit/opengl/ogl_layout.h"
#include "uikit/ui_kit.h"

namespace zent {

/// Every widget of the UI kit in every state. The named colours must have been read.
class Gallery : public UiOwner {
public:
    explicit Gallery(bool use_open_gl);

    LayoutReader& layout_reader() override { return reader; }
    const Logging& logging() const override { return log; }
    ZentUndoManager* undo_manager() override { return nullptr; }
    juce::PropertySet* settings() override { return &properties; }

    /// At scale 1 it is as large as the editor.
    void set_scale(float scale);

    OGL_Layout& root() const { return *kit.get<OGL_Layout>(kit.name); }
    const UiKit& widgets() const { return kit; }

private:
    void make_widgets();
    void bind_widgets();
    void show_states();

    Logging log;
    juce::PropertySet properties;
    SharedLookAndFeel look_and_feel;
    LayoutReader reader{*this, log};
    UiKit kit{"gallery"};
};

} // namespace zent
