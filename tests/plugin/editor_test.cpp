#include "core/log.h"
#include "storage/settings.h"
#include "support/fresh_home.h"
#include "support/messages.h"
#include "support/paths.h"
#include "toolkit/hosted_plugin.h"
#include "vocabulary/settings_keys.h"

#include <gtest/gtest.h>

namespace zent {
namespace {

TEST(HostedEditor, ReportsItsSizeWithAndWithoutAWindowAndResizes) {
    const FreshHome home;
#if TARVO_SANITIZED
    // JUCE and Mesa leak with a context, in a way that cannot be told from a leak of the unloaded plug-in.
    open_settings_file()->setValue(DISABLE_OPEN_GL, true);
#endif
    tolerate_window_system_errors();
    const HostedPlugin plugin(built_bundle());

    const std::unique_ptr<juce::AudioProcessorEditor> view(plugin.instance().createEditorIfNeeded());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getLocalBounds(), juce::Rectangle(1120, 800));

    view->addToDesktop(0);
    view->setVisible(true);
    pump_for(300);
    EXPECT_EQ(view->getLocalBounds(), juce::Rectangle(1120, 800));

    view->setSize(840, 600);
    pump_for(300);
    EXPECT_EQ(view->getLocalBounds(), juce::Rectangle(840, 600));

    const auto log = LogFile::location().loadFileAsString();
    EXPECT_TRUE(log.contains("TarvoUi ctor"));
    EXPECT_FALSE(log.contains("UixSet failed") || log.contains("uikit ")) << log;
}

} // namespace
} // namespace zent
