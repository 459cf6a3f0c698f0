/*
 * Creates an OpenGL context for a component on the message thread, then lets the render thread
 * judge the driver once that context is current. The two threads share atomics: the context
 * pointer is published before attaching and cleared before deletion. A refused driver leads to a
 * detach that is posted back to the message thread, after which the component repaints in
 * software.
 */
#include "uikit/opengl/ogl_configurator.h"

#include "core/log.h"

#include <juce_opengl/juce_opengl.h>

#include <mutex>

namespace zent {

namespace {

constexpr int MIN_MAJOR_VERSION = 3;

void log_gpu_info_once(const GlDriver& driver) {
    static std::once_flag logged;
    // The flag is shared by the whole process, so several editors write these lines once between
    // them.
    std::call_once(logged, [&] {
        LogFile::static_write("OpenGL/GPU: Vendor:  " + driver.vendor);
        LogFile::static_write("OpenGL/GPU: Render:  " + driver.renderer);
        LogFile::static_write("OpenGL/GPU: Version: " + driver.version + " (" + juce::String(driver.major_version) +
                              "." + juce::String(driver.minor_version) + ")");
        LogFile::static_write("OpenGL/GPU: Shader:  " + driver.shading_language);
    });
}

} // namespace

OGLConfigurator::OGLConfigurator(GlDriverQuery query) : query_driver(std::move(query)) {}

OGLConfigurator::~OGLConfigurator() {
    detach();
}

void OGLConfigurator::attach(juce::Component& component, juce::OpenGLRenderer& renderer) {
    // Attaching again starts from scratch, so the old context is gone before the new one is made.
    detach();

    // JUCE does not notice when it cannot make a context, and then draws nothing at all.
    const auto support = probe_gl_support();
    if (support == GlSupport::none) {
        LogFile::static_write("OpenGL - not available on this display, drawing in software.");
        return;
    }

    if (juce::OpenGLHelpers::isContextActive())
        LogFile::static_error("There is already an active OpenGLContext in this thread!");

    context = std::make_unique<juce::OpenGLContext>();
    // Otherwise JUCE's default version is requested, and check_driver decides later whether the
    // result will do.
    if (support == GlSupport::modern)
        context->setOpenGLVersionRequired(juce::OpenGLContext::openGL3_2);
    context->setTextureMagnificationFilter(juce::OpenGLContext::linear);
    context->setContinuousRepainting(false);
    context->setRenderer(&renderer);
    // Published before attachTo, because the render thread may call check_driver as soon as the
    // context is attached.
    attached_context = context.get();
    context->attachTo(component);
}

void OGLConfigurator::detach() {
    // Resetting the context blocks until the render thread has finished with it. Clearing the
    // pointer first makes a check_driver that starts meanwhile return false.
    attached_context = nullptr;
    context.reset();
}

bool OGLConfigurator::check_driver() {
    if (detach_requested)
        return false;

    // Before its native context exists, or on a thread where another context or none is current, the driver's answers
    // would be about some other context, or would be none.
    const auto* own_context = attached_context.load();
    const void* native_context = own_context != nullptr ? own_context->getRawContext() : nullptr;
    if (native_context == nullptr || current_native_gl_context() != native_context)
        return false;

    const auto driver = query_driver();
    // Both conditions count: version 2.1 is refused, and so is a 3.0 driver without vertex arrays.
    if (driver.major_version >= MIN_MAJOR_VERSION && driver.has_vertex_arrays) {
        if (!logged_supported.exchange(true)) {
            LogFile::static_write("OpenGL - detected supported card and driver:");
            log_gpu_info_once(driver);
        }
        return true;
    }

    // The flag stays set, so later checks return false at once and no second detach is posted.
    detach_requested = true;
    LogFile::static_write("OpenGL - forcibly removed context because card/version is not supported:");
    log_gpu_info_once(driver);
    // The render thread can't detach by itself, since detach would wait for that same thread. By
    // the time the message arrives, the configurator may be deleted or already detached, hence the
    // weak reference and the null check.
    juce::MessageManager::callAsync([self = weak_self] {
        auto* configurator = self.get();
        if (configurator == nullptr || configurator->context == nullptr)
            return;

        // Fetched first, because detach deletes the context that knows the component.
        auto* component = configurator->context->getTargetComponent();
        configurator->detach();
        if (component != nullptr)
            component->repaint();
    });
    return false;
}

} // namespace zent
