/*
 * Keeps the window's size, the layout and the stored height in step. start_layout() places the
 * registered widgets once, and relayout() repeats the binding, sizing and painting after a change.
 * The width follows from the height through the kit's aspect ratio, so only the height is stored,
 * in the processor, where the next editor finds it.
 */
#include "screens/editor/plugin_ui.h"

#include "processor/model.h"
#include "processor/plugin_processor.h"
#include "vocabulary/settings_keys.h"

namespace zent {

namespace {

constexpr int TICK_MS = 50;
constexpr float MIN_SCALE = 0.25f;
constexpr float MAX_SCALE = 4.0f;
constexpr int MIN_WIDTH = 150;
constexpr int MIN_HEIGHT = 400;
constexpr int TITLE_BAR_HEIGHT = 24;

juce::Rectangle<int> main_display_area() {
    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    return display != nullptr ? display->userArea : juce::Rectangle(1920, 1080);
}

} // namespace

PluginUi::PluginUi(PluginProcessor& owning_processor)
    : juce::AudioProcessorEditor(owning_processor), Layoutable(*this, *this), Logging(owning_processor.instance),
      plugin_processor(owning_processor), services{*this, popups, *owning_processor.undo_manager,
                                                   *owning_processor.get_model()->param_registry,
                                                   *owning_processor.user_message} {
    ++plugin_processor.open_editors;
    reader.read_from_binary();
    colour_updater.on_reloaded = [this] { relayout(); };
    setOpaque(true);
    startTimer(TICK_MS);
}

PluginUi::~PluginUi() {
    // Closed here because the order of the members would destroy the kit and the screens before
    // the popups.
    popups.close_all();
    stopTimer();
    unlink_all();
    --plugin_processor.open_editors;
}

SettingsFile* PluginUi::settings() {
    return plugin_processor.settings.get();
}

void PluginUi::start_layout() {
    reader.add_kit(kit);
    restore_size();
    // Set last, so that a change reported during the steps above starts no relayout.
    reader.on_change = [this] { relayout(); };
}

void PluginUi::relayout() {
    rebind_widgets();
    restore_size();
    resized();
    repaint();
}

void PluginUi::restore_size() {
    // Setting the limits resizes the window, which overwrites the stored height.
    const int stored_height = plugin_processor.stored_editor_height;
    // While this is false, resized() leaves the scale in the settings alone, since the resizing
    // below is not the user's.
    size_restored = false;
    set_size_limits();

    if (stored_height == -1 || settings()->getBoolValue(IGNORE_STORED_UI_SIZE)) {
        const auto scale = static_cast<float>(settings()->getDoubleValue(DEFAULT_UI_SCALE, 1.0));
        // std::clamp lets a NaN through, and converting one to a pixel count is undefined.
        set_fitting_ui_scale(std::isnan(scale) ? 1.0f : std::clamp(scale, MIN_SCALE, MAX_SCALE));
    } else {
        // A stored height of 600 at an aspect ratio of 1.5 gives 900 by 600.
        setSize(static_cast<int>(static_cast<float>(stored_height) * kit.aspect_ratio), stored_height);
    }
    size_restored = true;
}

void PluginUi::set_size_limits() {
    constexpr int WHOLE = 0x10000;
    constexpr int SLIVER = 16;

    const auto display = main_display_area();
    setResizable(true, true);
    setResizeLimits(MIN_WIDTH, MIN_HEIGHT, std::max(MIN_WIDTH, display.getWidth()),
                    std::max(MIN_HEIGHT, display.getHeight() - TITLE_BAR_HEIGHT));
    getConstrainer()->setFixedAspectRatio(kit.aspect_ratio);
    // An amount larger than the window keeps it from leaving by the top or the left; at the bottom
    // and the right, 16 pixels have to stay in sight.
    getConstrainer()->setMinimumOnscreenAmounts(WHOLE, SLIVER, WHOLE, SLIVER);
}

void PluginUi::set_ui_scale(float scale) {
    setSize(static_cast<int>(kit.aspect_ratio * BASE_HEIGHT * scale), static_cast<int>(BASE_HEIGHT * scale));
}

void PluginUi::set_fitting_ui_scale(float scale) {
    // As the resize limits: the display's user area, less a title bar.
    const auto display = main_display_area();
    // For 1920 by 1080 and an aspect ratio of 1.5, the height allows 1056 / 800 = 1.32 and the
    // width 1920 / 1200 = 1.6, so 1.32 fits. The 0.01 keeps the divisor above zero.
    const float fitting =
        std::min(static_cast<float>(display.getHeight() - TITLE_BAR_HEIGHT) / BASE_HEIGHT,
                 static_cast<float>(display.getWidth()) / (std::max(kit.aspect_ratio, 0.01f) * BASE_HEIGHT));
    // On a tiny display the limit stays at 400 / 800 = 0.5; a smaller request passes unchanged.
    set_ui_scale(std::min(scale, std::max(fitting, static_cast<float>(MIN_HEIGHT) / BASE_HEIGHT)));
}

void PluginUi::store_ui_scale(float scale) {
    settings()->setValue(DEFAULT_UI_SCALE, static_cast<double>(scale));
    settings()->saveIfNeeded();
}

void PluginUi::paint(juce::Graphics& g) {
    // Shows only where the root fails to paint.
    g.fillAll(juce::Colour(ColourRegistry::FALLBACK_ARGB));
}

void PluginUi::resized() {
    // A height of 800 gives 20; below 560 it stays at 14, above 1600 at 40.
    look_and_feel->popup_font_height = std::clamp(static_cast<float>(getHeight()) / 40.0f, 14.0f, 40.0f);

    // An empty window must not overwrite the stored height.
    if (!getLocalBounds().isEmpty()) {
        if (auto* root = kit.get<Layoutable>("ogl_master")) {
            root->get_component().setBounds(getLocalBounds());
            root->update_layout();
        }
        plugin_processor.stored_editor_height = getHeight();
    }

    if (size_restored && settings()->getBoolValue(REMEMBER_UI_DIMENSIONS))
        store_current_ui_scale();
}

} // namespace zent
