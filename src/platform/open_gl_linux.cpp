/*
 * Finds out which OpenGL contexts the X server grants by making them and destroying them at once.
 * The probe opens a display connection of its own, tries a 3.2 context first and then an older
 * kind, and closes the connection again. Its result is kept for the life of the process, so later
 * calls cost nothing and do not notice a change.
 */
#include "platform/open_gl.h"

#include <GL/glx.h>

namespace zent {

namespace {

bool can_create_core_context(Display* display, GLXFBConfig config) {
    const auto create = reinterpret_cast<PFNGLXCREATECONTEXTATTRIBSARBPROC>(
        glXGetProcAddress(reinterpret_cast<const GLubyte*>("glXCreateContextAttribsARB")));
    const int attributes[] = {GLX_CONTEXT_MAJOR_VERSION_ARB, 3, GLX_CONTEXT_MINOR_VERSION_ARB, 2, None};
    // The entry point is an extension; without it the answer is no, and the older kind is tried
    // next.
    auto* context = create != nullptr ? create(display, config, nullptr, True, attributes) : nullptr;
    if (context != nullptr)
        glXDestroyContext(display, context);
    return context != nullptr;
}

bool can_create_legacy_context(Display* display, GLXFBConfig config) {
    auto* context = glXCreateNewContext(display, config, GLX_RGBA_TYPE, nullptr, True);
    if (context != nullptr)
        glXDestroyContext(display, context);
    return context != nullptr;
}

GlSupport support_on(Display* display) {
    // Without GLX on the server, none of the calls below could work.
    if (!glXQueryExtension(display, nullptr, nullptr))
        return GlSupport::none;

    // The pixel format that JUCE will ask for.
    const int format[] = {GLX_RENDER_TYPE,
                          GLX_RGBA_BIT,
                          GLX_DOUBLEBUFFER,
                          True,
                          GLX_RED_SIZE,
                          8,
                          GLX_GREEN_SIZE,
                          8,
                          GLX_BLUE_SIZE,
                          8,
                          GLX_ALPHA_SIZE,
                          8,
                          GLX_DEPTH_SIZE,
                          16,
                          None};
    int num_configs = 0;
    auto* configs = glXChooseFBConfig(display, DefaultScreen(display), format, &num_configs);
    if (configs == nullptr)
        return GlSupport::none;

    auto support = GlSupport::none;
    // Only the first match is tried, since the list comes sorted with the best one in front.
    if (num_configs > 0 && can_create_core_context(display, configs[0]))
        support = GlSupport::modern;
    else if (num_configs > 0 && can_create_legacy_context(display, configs[0]))
        support = GlSupport::legacy;
    // Frees the list itself; the chosen configuration is not used after this.
    XFree(configs);
    return support;
}

GlSupport probe() {
    auto* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return GlSupport::none;

    // A refused context is an X error, and the default handler would end the host's process.
    const auto previous_handler = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    const auto support = support_on(display);
    // Closed while the quiet handler is still set, because closing waits for outstanding requests
    // and may deliver their errors. The handler is shared by the whole process, so the previous
    // one goes back right after.
    XCloseDisplay(display);
    XSetErrorHandler(previous_handler);
    return support;
}

} // namespace

GlSupport probe_gl_support() {
    static const auto support = probe();
    return support;
}

void* current_native_gl_context() {
    return glXGetCurrentContext();
}

} // namespace zent
