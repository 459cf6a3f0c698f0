/*
 * Runs the root component on two threads. The message thread lays out, paints and keeps a repaint
 * timer, while the nested renderer clears the frame and runs the sub-renderers on the render
 * thread. The colour and the viewport size pass between them through atomics, and gl_context_ok
 * holds back rendering until the driver has been accepted.
 */
#include "uikit/opengl/ogl_layout.h"

#include "platform/foreground.h"
#include "vocabulary/settings_keys.h"

#include <juce_opengl/juce_opengl.h>

namespace zent {

namespace {

constexpr int TIMER_INTERVAL_MS = 100;
constexpr int FULL_REPAINT_PERIOD_MS = 1000;

} // namespace

/// The root's part that runs on the render thread.
class OGL_Layout::Renderer : public juce::OpenGLRenderer {
public:
    explicit Renderer(OGL_Layout& layout) : root(layout) {}

    void newOpenGLContextCreated() override {
        root.logging.write("OpenGL - created cntext with supported shader language version: " +
                           juce::String(juce::OpenGLShaderProgram::getLanguageVersion()));
        for (auto* sub_renderer : root.sub_renderers)
            sub_renderer->newOpenGLContextCreated();
        // Nothing is rendered before this is true. The sub-renderers have been told of the context
        // by then even if the driver is refused, which matches the closing calls they get later.
        root.gl_context_ok = root.configurator.check_driver();
    }

    void renderOpenGL() override {
        if (!root.gl_context_ok)
            return;

        juce::OpenGLHelpers::clear(juce::Colour(root.clear_argb));
        for (auto* sub_renderer : root.sub_renderers) {
            // Set anew for each sub-renderer, since the one before may have changed the viewport.
            juce::gl::glViewport(0, 0, root.viewport_width, root.viewport_height);
            sub_renderer->renderOpenGL();
        }
    }

    void openGLContextClosing() override {
        for (auto* sub_renderer : root.sub_renderers)
            sub_renderer->openGLContextClosing();
    }

private:
    OGL_Layout& root;
};

OGL_Layout::OGL_Layout(UiOwner& ui_owner, const LayoutNumbers& numbers, GlDriverQuery query_driver)
    : Layoutable(ui_owner, *this, numbers), logging(ui_owner.logging()), clear_argb(back_clr.get().getARGB()),
      renderer(std::make_unique<Renderer>(*this)), configurator(std::move(query_driver)) {
    setOpaque(true);
    add_float_param("corner_size", corner_size);
    startTimer(TIMER_INTERVAL_MS);

    // Without settings, OpenGL is tried. The timer already runs at this point, so the periodic
    // repaints also happen in software mode.
    if (const auto* settings = owner.settings(); settings != nullptr && settings->getBoolValue(DISABLE_OPEN_GL)) {
        logging.write("open_gl disabled in plugin settings - no try to activate opengl.");
        return;
    }

    configurator.attach(*this, *renderer);
    if (get_gl_context() != nullptr) {
        logging.write("OpenGL - trying to activate ... ");
        logging.write("OpenGL - masterlayout has been set as renderer.");
    }
}

OGL_Layout::~OGL_Layout() {
    // Has to come first: it waits for the render thread, which still uses the sub-renderer list
    // and the other members while the context closes.
    configurator.detach();
    unlink_all();
}

void OGL_Layout::paint(juce::Graphics& g) {
    // The render thread may run without the lock that NamedColour needs, so it gets a plain copy
    // of the colour. A changed back_clr reaches it with the next paint.
    clear_argb = back_clr.get().getARGB();
    if (paint_callback)
        paint_callback(g, *this);
    else
        g.fillAll(back_clr.get());

    if (show_resize_grip)
        paint_resize_grip(g);
}

void OGL_Layout::paint_resize_grip(juce::Graphics& g) const {
    const auto right = static_cast<float>(getWidth());
    const auto bottom = static_cast<float>(getHeight());
    const float size = right * corner_size;
    const float thickness = size * 0.075f;
    const auto draw_diagonal = [&](const NamedColour& colour, float reach) {
        g.setColour(colour.get());
        g.drawLine(right - reach, bottom + 1.0f, right + 1.0f, bottom - reach, thickness);
    };

    // Four diagonals cross the bottom right corner, for a size of 20 at distances of 20, 14, 8 and
    // 2. Each light line has a dark one right beside it, one thickness nearer the corner.
    for (const float fraction : {1.0f, 0.7f, 0.4f, 0.1f}) {
        draw_diagonal(resize_grab_light, size * fraction);
        draw_diagonal(resize_grab_dark, size * fraction - thickness);
    }
}

void OGL_Layout::resized() {
    viewport_width = getWidth();
    viewport_height = getHeight();
    for (auto* child : layoutable_children(*this))
        place_with_margins(child->get_component(), getLocalBounds());
}

void OGL_Layout::timerCallback() {
    const bool is_foreground = is_process_in_foreground();
    // The exchange stores the new state on every tick, so the repaint happens just on the change
    // from background to foreground.
    if (!std::exchange(was_foreground, is_foreground) && is_foreground)
        repaint();

    // The counter starts at -1, so the first tick repaints. It is then set to 1000 / 100 = 10, and
    // the eleventh tick after that takes it below zero again, about 1.1 seconds later.
    if (--repaint_countdown < 0) {
        repaint();
        repaint_countdown = FULL_REPAINT_PERIOD_MS / TIMER_INTERVAL_MS;
    }
}

} // namespace zent
