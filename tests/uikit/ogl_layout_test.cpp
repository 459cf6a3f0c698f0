/*
 * Runs OGL_Layout and OGLConfigurator against a real display, with the driver's answer supplied by
 * a function that a test can replace. A good driver lets the sub-renderer draw, an old one gets
 * the context removed, and a setting prevents it altogether. Contexts come and go on other
 * threads, so the tests pump messages until a condition holds.
 */
#include "support/messages.h"
#include "support/uikit/test_owner.h"
#include "uikit/opengl/ogl_configurator.h"
#include "uikit/opengl/ogl_layout.h"

#include <gmock/gmock.h>
#include <juce_opengl/juce_opengl.h>

namespace zent {

namespace {

using testing::HasSubstr;

GlDriver version_2_driver() {
    return {2, 1, true, "vendor", "renderer", "2.1", "1.20"};
}

struct CountingRenderer : juce::OpenGLRenderer {
    void newOpenGLContextCreated() override { ++contexts; }
    void renderOpenGL() override { ++frames; }
    void openGLContextClosing() override { --contexts; }

    // Written on the render thread and read by the test. contexts goes up and down, so 0 after
    // teardown means that each creation was matched by a closing.
    std::atomic<int> contexts = 0, frames = 0;
};

struct OpenGl : testing::Test {
    void SetUp() override {
        if (probe_gl_support() != GlSupport::modern)
            GTEST_SKIP() << "this display has no OpenGL 3.2";
        owner.settings()->setValue(DISABLE_OPEN_GL, false);
    }

    // JUCE attaches a context only to a component that is showing and not empty, hence the size
    // and visibility before the desktop.
    void show(GlDriverQuery query) {
        root = std::make_unique<OGL_Layout>(owner, LayoutNumbers{}, std::move(query));
        root->add_sub_renderer(sub_renderer);
        root->setSize(100, 100);
        root->setVisible(true);
        root->addToDesktop(juce::ComponentPeer::windowIsTemporary);
    }

    TestOwner owner;
    CountingRenderer sub_renderer;
    // Declared last, so it is destroyed before the sub-renderer and the owner it uses.
    std::unique_ptr<OGL_Layout> root;
};

TEST_F(OpenGl, DrawsThroughAGoodDriver) {
    show(query_gl_driver);
    ASSERT_TRUE(pump_until([&] { return sub_renderer.frames > 0; }));
    EXPECT_TRUE(root->is_open_gl_active());
    EXPECT_THAT(owner.logged().toStdString(), HasSubstr("OpenGL - detected supported card and driver:"));

    root.reset();
    EXPECT_EQ(sub_renderer.contexts, 0);
}

TEST_F(OpenGl, RemovesTheContextOfAnOldDriver) {
    show(version_2_driver);
    ASSERT_TRUE(pump_until([&] { return root->get_gl_context() == nullptr; }));
    EXPECT_FALSE(root->is_open_gl_active());
    EXPECT_EQ(sub_renderer.frames, 0);
    EXPECT_THAT(owner.logged().toStdString(), HasSubstr("OpenGL - forcibly removed context"));
}

TEST_F(OpenGl, MakesNoContextWhenTheSettingsSayNo) {
    owner.settings()->setValue(DISABLE_OPEN_GL, true);
    show(query_gl_driver);
    EXPECT_EQ(root->get_gl_context(), nullptr);
    EXPECT_THAT(owner.logged().toStdString(), HasSubstr("open_gl disabled in plugin settings"));
}

TEST_F(OpenGl, AsksTheDriverOnlyWhereItsOwnContextIsCurrent) {
    juce::Component component;
    component.setSize(100, 100);
    component.setVisible(true);
    component.addToDesktop(juce::ComponentPeer::windowIsTemporary);

    // An old driver, so that an answer would also remove the context.
    std::atomic<int> queries = 0;
    OGLConfigurator configurator([&] {
        ++queries;
        return version_2_driver();
    });
    EXPECT_FALSE(configurator.check_driver());

    configurator.attach(component, sub_renderer);
    ASSERT_TRUE(pump_until([&] { return sub_renderer.contexts > 0; }));

    // The context is current on the render thread, and none is on this one.
    EXPECT_FALSE(configurator.check_driver());
    EXPECT_EQ(queries, 0);
    // A removal posted by check_driver would be carried out here, so the context is checked only
    // afterwards.
    pump_messages();
    EXPECT_NE(configurator.get_context(), nullptr);
}

TEST_F(OpenGl, TheRootMayDieWithADetachPending) {
    // The driver answers only once the message loop has stopped, so the detach cannot be delivered in time.
    std::atomic<bool> asked = false;
    juce::WaitableEvent loop_stopped;
    show([&] {
        asked = true;
        loop_stopped.wait(120'000);
        return version_2_driver();
    });
    // Not an ASSERT, which would leave the body early: the render thread would stay blocked, and
    // root, a fixture member, would outlive the locals its query refers to. For the same reason
    // root is reset before the end.
    EXPECT_TRUE(pump_until([&] { return asked.load(); }));
    loop_stopped.signal();
    root.reset();

    EXPECT_THAT(owner.logged().toStdString(), HasSubstr("OpenGL - forcibly removed context"));
    // Delivers the detach that was still queued, which must not touch the dead root.
    pump_messages();
}

} // namespace

} // namespace zent
