#pragma once

#include "uikit/layout/layoutable.h"
#include "uikit/opengl/ogl_configurator.h"

namespace zent {

/// The root of the editor's tree, and the container of its drags. Each child gets its whole area. It draws the tree
/// through OpenGL unless the settings or the driver forbid that, and in software otherwise. Message thread.
class OGL_Layout : public juce::Component, public Layoutable, public juce::DragAndDropContainer, private juce::Timer {
public:
    explicit OGL_Layout(UiOwner& owner, const LayoutNumbers& numbers = {},
                        GlDriverQuery query_driver = query_gl_driver);
    ~OGL_Layout() override;

    /// Null while drawing in software.
    juce::OpenGLContext* get_gl_context() const { return configurator.get_context(); }

    /// Whether a context has been made and its driver accepted. Any thread.
    bool is_open_gl_active() const { return gl_context_ok; }

    /// Adds something that draws with OpenGL below the components. Call it before the root is on screen; the renderer
    /// must outlive the root.
    void add_sub_renderer(juce::OpenGLRenderer& sub_renderer) { sub_renderers.push_back(&sub_renderer); }

    void paint(juce::Graphics& g) override;
    void resized() override;

    /// Paints the background in place of `back_clr`.
    std::function<void(juce::Graphics&, OGL_Layout&)> paint_callback;

    bool show_resize_grip = true;
    float corner_size = 0.02f; ///< The grip's size, as a fraction of the width.
    NamedColour back_clr{"panel_back_clr"};
    NamedColour resize_grab_light{"resize_grab_light"};
    NamedColour resize_grab_dark{"resize_grab_dark"};

private:
    class Renderer;

    void timerCallback() override;
    void paint_resize_grip(juce::Graphics& g) const;

    const Logging logging;
    std::vector<juce::OpenGLRenderer*> sub_renderers;
    bool was_foreground = false;
    int repaint_countdown = -1;

    /// Shared with the render thread, which does not always hold the message-manager lock.
    std::atomic<bool> gl_context_ok{false};
    std::atomic<juce::uint32> clear_argb{0};
    std::atomic<int> viewport_width{0};
    std::atomic<int> viewport_height{0};

    std::unique_ptr<Renderer> renderer;
    OGLConfigurator configurator;
};

} // namespace zent
