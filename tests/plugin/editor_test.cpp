#include "core/log.h"
#include "storage/settings.h"
#include "support/fresh_home.h"
#include "support/messages.h"
#include "support/paths.h"
#include "support/plugin/start_patch.h"
#include "toolkit/hosted_plugin.h"
#include "toolkit/window_pixels.h"
#include "vocabulary/settings_keys.h"

#include <gtest/gtest.h>
#include <unordered_set>

namespace zent {
namespace {

struct Colouring {
    size_t num_colours = 0;
    double vivid_share = 0.0; ///< Of the pixels that are bright and of a clear hue.
};

Colouring colouring_of(const juce::Image& picture) {
    std::unordered_set<juce::uint32> colours;
    int num_vivid = 0;
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x) {
            const auto colour = picture.getPixelAt(x, y);
            colours.insert(colour.getARGB());
            num_vivid += colour.getSaturation() > 0.5f && colour.getBrightness() > 0.3f ? 1 : 0;
        }
    const auto num_pixels = static_cast<double>(picture.getWidth()) * picture.getHeight();
    return {colours.size(), num_pixels > 0.0 ? num_vivid / num_pixels : 0.0};
}

/// The bundle's editor, drawn in software, on the desktop, in a home of its own.
struct SoftwareEditor {
    SoftwareEditor() {
        if (view != nullptr) {
            view->addToDesktop(0);
            view->setVisible(true);
        }
    }
    bool is_shown() const { return view != nullptr && view->isOnDesktop(); }

    static bool draw_in_software() {
        open_settings_file()->setValue(DISABLE_OPEN_GL, true);
        tolerate_window_system_errors();
        return true;
    }

    // In this order: the setting is read when the plug-in is made.
    const FreshHome home;
    const bool in_software = draw_in_software();
    const HostedPlugin plugin{built_bundle()};
    const std::unique_ptr<juce::AudioProcessorEditor> view{plugin.instance().createEditorIfNeeded()};
};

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

    // Where a context was made, the render thread found it current and asked its driver.
    if (log.contains("OpenGL - trying to activate")) {
        EXPECT_TRUE(pump_until([] {
            const auto text = LogFile::location().loadFileAsString();
            return text.contains("OpenGL - detected supported card") || text.contains("OpenGL - forcibly removed");
        })) << LogFile::location().loadFileAsString();
    }
}

// What a new user's first start writes: ERROR stands for a fault, and there is none.
TEST(HostedEditor, AFreshInstanceAndItsEditorLogNoError) {
    const SoftwareEditor editor;
    ASSERT_TRUE(editor.is_shown());
    EXPECT_TRUE(pump_until([] { return are_lanes_ready(start_patch_source_ids()); }));

    juce::StringArray errors;
    for (const auto& line : juce::StringArray::fromLines(LogFile::location().loadFileAsString()))
        if (line.contains("ERROR"))
            errors.add(line);
    EXPECT_EQ(errors.joinIntoString("\n"), "");
}

TEST(HostedEditor, DrawsItsControlsInSoftware) {
    // Software drawing is what shows under Wine, whose OpenGL windows stay black.
    const SoftwareEditor editor;
    ASSERT_TRUE(editor.is_shown());

    // The background alone is a gradient of a few greys. The controls bring thousands of colours, and the sound's
    // picture and the dials bright and saturated ones.
    Colouring seen;
    EXPECT_TRUE(pump_until([&] {
        seen = colouring_of(window_pixels(*editor.view));
        return seen.num_colours > 1000 && seen.vivid_share > 0.002;
    })) << seen.num_colours
        << " colours, " << seen.vivid_share * 100 << "% vivid pixels";
}

} // namespace
} // namespace zent
