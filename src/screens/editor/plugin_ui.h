#pragma once

#include "screens/editor/uix_set.h"
#include "storage/settings.h"
#include "uikit/layout/layout_reader.h"
#include "uikit/layout/layoutable.h"
#include "uikit/look/colour_registry.h"
#include "uikit/look/look_and_feel.h"
#include "uikit/ui_kit.h"
#include "widgets/popups.h"
#include "widgets/services.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace zent {

class PluginProcessor;

/// The editor window, as far as it is the same for any instrument: colours, look, layout, size and timer. It knows no
/// widget but the root, "ogl_master", and no screen. Message thread.
class PluginUi : public juce::AudioProcessorEditor,
                 public UiOwner,
                 public Layoutable,
                 public Logging,
                 private juce::Timer {
public:
    /// The height at scale 1.
    static constexpr float BASE_HEIGHT = 800.0f;

    explicit PluginUi(PluginProcessor& processor);
    ~PluginUi() override;

    LayoutReader& layout_reader() override { return reader; }
    const Logging& logging() const override { return *this; }
    ZentUndoManager* undo_manager() override { return &services.undo_manager; }
    SettingsFile* settings() override;

    bool is_closing() const { return popups.is_closing(); }

    /// Binds, sizes and paints everything anew, after the layout or the colours have changed.
    void relayout();

    /// Resizes the window, without limits.
    void set_ui_scale(float scale);

    /// Resizes the window as the user asks: at most to what fits the main display.
    void set_fitting_ui_scale(float scale);

    /// Makes the scale that of every editor that opens from now on, in any instance.
    void store_ui_scale(float scale);
    void store_current_ui_scale() { store_ui_scale(static_cast<float>(getHeight()) / BASE_HEIGHT); }

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    /// The look reads the named colours as it is made.
    struct DefaultColours {
        DefaultColours() { read_default_colours(); }
    };

    PluginProcessor& plugin_processor;
    const DefaultColours default_colours;
    ColourRegistryUpdater colour_updater;
    const SharedLookAndFeel look_and_feel;
    LayoutReader reader{*this, *this};
    bool size_restored = false;

public:
    /// Open every menu, dialog and chooser through this.
    Popups popups;

    /// For widgets and pages.
    const Services services;

    UiKit kit{MAIN_KIT_NAME};
    UixSet screens;

protected:
    /// Builds the layout from the registered widgets, and sizes the window.
    void start_layout();

    virtual void rebind_widgets() = 0;

    /// Every 50 ms.
    virtual void on_timer() {}

private:
    void restore_size();
    void set_size_limits();
    void timerCallback() override { on_timer(); }
};

} // namespace zent
