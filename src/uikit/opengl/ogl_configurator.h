#pragma once

#include "platform/open_gl.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>
#include <memory>

namespace juce {
class OpenGLContext;
class OpenGLRenderer;
} // namespace juce

namespace zent {

using GlDriverQuery = std::function<GlDriver()>;

/// Owns a component's OpenGL context, and removes it again if the driver turns out to be older than OpenGL 3.
class OGLConfigurator {
public:
    explicit OGLConfigurator(GlDriverQuery query_driver);
    ~OGLConfigurator();

    /// Makes no context where the window system has no OpenGL. Message thread.
    void attach(juce::Component& component, juce::OpenGLRenderer& renderer);

    /// Waits until the render thread is done with the context, and deletes it. Message thread.
    void detach();

    /// Null unless attached. Message thread.
    juce::OpenGLContext* get_context() const { return context.get(); }

    /// Whether the driver will do. If not, a detach is posted to the message thread. It asks the driver nothing, and
    /// says false, unless the calling thread has this context's native context current. Render thread.
    bool check_driver();

private:
    const GlDriverQuery query_driver;
    std::unique_ptr<juce::OpenGLContext> context;
    /// The context as the render thread may see it: cleared before the context is deleted, which waits for that
    /// thread.
    std::atomic<juce::OpenGLContext*> attached_context{nullptr};
    std::atomic<bool> detach_requested{false};
    std::atomic<bool> logged_supported{false};

    JUCE_DECLARE_WEAK_REFERENCEABLE(OGLConfigurator)

    /// Made in advance, because taking the first weak reference is not thread-safe.
    const juce::WeakReference<OGLConfigurator> weak_self{this};
};

} // namespace zent
