#include "platform/open_gl.h"

#include <juce_opengl/juce_opengl.h>

namespace zent {

GlDriver query_gl_driver() {
    using namespace juce::gl;
    const auto text_of = [](GLenum name) { return juce::String(reinterpret_cast<const char*>(glGetString(name))); };

    // Drivers before version 3 do not know the two version numbers, and leave them 0.
    GlDriver driver;
    glGetIntegerv(GL_MAJOR_VERSION, &driver.major_version);
    glGetIntegerv(GL_MINOR_VERSION, &driver.minor_version);
    driver.has_vertex_arrays = glBindVertexArray != nullptr;
    driver.vendor = text_of(GL_VENDOR);
    driver.renderer = text_of(GL_RENDERER);
    driver.version = text_of(GL_VERSION);
    driver.shading_language = text_of(GL_SHADING_LANGUAGE_VERSION);
    return driver;
}

} // namespace zent
