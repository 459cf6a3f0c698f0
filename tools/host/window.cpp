/*
 * Shows the plug-in in a desktop window and plays it live. `Playback` joins the audio and MIDI
 * devices to the plug-in, and `Panel` puts the editor above an on-screen keyboard that feeds the
 * same player. A change of the editor's size passes through the panel to the window. `run_window`
 * builds these and stays in the message loop until the close button or a timer stops it.
 */
#include "window.h"

#include <juce_audio_utils/juce_audio_utils.h>

#include <iostream>

namespace zent::host {
namespace {

/// A window that is as large as its content.
class Window : public juce::DocumentWindow {
public:
    Window(const juce::String& title, std::unique_ptr<juce::Component> content, std::function<void()> on_close)
        : DocumentWindow(title, juce::Colours::black, closeButton), on_close(std::move(on_close)) {
        setUsingNativeTitleBar(true);
        // The window takes ownership of the content. `true` makes it follow the content's size,
        // which is how a `setSize` in `Panel` resizes the window. Centring comes after, as it
        // needs that size.
        setContentOwned(content.release(), true);
        centreWithSize(getWidth(), getHeight());
        setVisible(true);
    }

    // Closing deletes nothing here. The callback decides: the main window ends the message loop,
    // the device window only hides.
    void closeButtonPressed() override { on_close(); }

private:
    std::function<void()> on_close;
};

/// Plays the plug-in from a keyboard and every MIDI input into the chosen audio output.
class Playback {
public:
    explicit Playback(juce::AudioProcessor& plugin) {
        // No inputs and two outputs. A failure is only reported, since the editor can be used
        // without sound.
        if (devices.initialiseWithDefaultDevices(0, 2).isNotEmpty() || devices.getCurrentAudioDevice() == nullptr)
            std::cerr << "tarvo_host: no audio device; nothing will be heard. --render FILE writes what would be "
                         "heard to a WAV file\n";
        for (const auto& input : juce::MidiInput::getAvailableDevices())
            devices.setMidiInputDeviceEnabled(input.identifier, true);

        // The collector needs a sample rate before its first message. A device that starts sets
        // its own rate, but without a device this is the only one it gets.
        player.getMidiMessageCollector().reset(plugin.getSampleRate());
        player.setProcessor(&plugin);
        keys.addListener(&player.getMidiMessageCollector());
        devices.addMidiInputDeviceCallback({}, &player);
        devices.addAudioCallback(&player);
    }

    // Undoes the connections while all members are still alive. `player` is destroyed before
    // `devices`, whose threads could otherwise still call it.
    ~Playback() {
        devices.removeAudioCallback(&player);
        devices.removeMidiInputDeviceCallback({}, &player);
        keys.removeListener(&player.getMidiMessageCollector());
    }

    juce::AudioDeviceManager devices;
    juce::MidiKeyboardState keys;

private:
    juce::AudioProcessorPlayer player;
};

/// The editor, if the plug-in has one, above a row with the keyboard. It takes its size from the editor.
class Panel : public juce::Component {
public:
    Panel(juce::AudioProcessor& plugin, Playback& playback)
        : devices(playback.devices), editor(plugin.createEditorIfNeeded()),
          keyboard(playback.keys, juce::MidiKeyboardComponent::horizontalKeyboard) {
        devices_button.onClick = [this] { show_devices(); };
        addAndMakeVisible(devices_button);
        addAndMakeVisible(keyboard);
        if (editor != nullptr)
            addAndMakeVisible(*editor);
        fit_to_editor();
    }

    // Leaves the editor alone: it stays at the top left in its own size. If this resized it,
    // `childBoundsChanged` would lead back here.
    void resized() override {
        auto row = getLocalBounds().removeFromBottom(KEYBOARD_HEIGHT);
        devices_button.setBounds(row.removeFromLeft(KEYBOARD_HEIGHT).reduced(4));
        keyboard.setBounds(row);
    }

    void childBoundsChanged(juce::Component* child) override {
        if (child == editor.get())
            fit_to_editor();
    }

private:
    static constexpr int KEYBOARD_HEIGHT = 80;

    void fit_to_editor() {
        // Without an editor the panel is 800 wide and only as high as the keyboard.
        const auto area = editor != nullptr ? editor->getLocalBounds() : juce::Rectangle<int>(800, 0);
        const int room = screen_area().getHeight() - KEYBOARD_HEIGHT;
        // The editor is shrunk in proportion. With 1040 pixels of height on the screen, `room` is
        // 960, and an editor of 1500 by 1200 is asked to become 1200 by 960. That change comes
        // back through `childBoundsChanged`, which fits the panel again.
        if (editor != nullptr && area.getHeight() > room && room > 0) {
            // Posted, because a plug-in ignores a new size while it is asking for one.
            const auto width = area.getWidth() * room / area.getHeight();
            // The panel may be gone when the message arrives; the safe pointer is then null.
            juce::MessageManager::callAsync([panel = juce::Component::SafePointer(this), width, room] {
                if (panel != nullptr && panel->editor != nullptr)
                    panel->editor->setSize(width, room);
            });
        }
        setSize(area.getWidth(), area.getHeight() + KEYBOARD_HEIGHT);
        // While the panel is being constructed it has no parent and is its own top level, so there
        // is no window to move yet.
        if (auto* window = getTopLevelComponent(); window != this)
            window->setTopLeftPosition(window->getBounds().constrainedWithin(screen_area()).getPosition());
    }

    /// What the window's content may cover of the display that it is on.
    juce::Rectangle<int> screen_area() const {
        const auto* window = getTopLevelComponent();
        const auto& displays = juce::Desktop::getInstance().getDisplays();
        // Before the window is on the desktop, its bounds say nothing about a display, so the
        // primary one is assumed.
        const auto* display = window->isOnDesktop() ? displays.getDisplayForRect(window->getScreenBounds())
                                                    : displays.getPrimaryDisplay();
        auto area = display != nullptr ? display->userArea : juce::Rectangle<int>(1920, 1080);
        if (const auto* peer = window->getPeer())
            if (const auto frame = peer->getFrameSizeIfPresent())
                area = frame->subtractedFrom(area);
        return area;
    }

    void show_devices() {
        auto selector =
            std::make_unique<juce::AudioDeviceSelectorComponent>(devices, 0, 0, 2, 2, true, false, true, false);
        selector->setSize(500, 400);
        // Hidden, not reset: the callback runs inside a method of this very window, which must not
        // be destroyed under it. The next press of the button replaces it.
        devices_window =
            std::make_unique<Window>("Devices", std::move(selector), [this] { devices_window->setVisible(false); });
    }

    juce::AudioDeviceManager& devices;
    // Owned here and not only shown, so the editor is deleted with the panel, while the plug-in
    // still exists.
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    juce::MidiKeyboardComponent keyboard;
    juce::TextButton devices_button{"Devices"};
    std::unique_ptr<Window> devices_window;
};

} // namespace

bool has_display() {
    return !juce::Desktop::getInstance().isHeadless();
}

void run_window(HostedPlugin& plugin, const Options& options) {
    const auto quit = [] { juce::MessageManager::getInstance()->stopDispatchLoop(); };
    // Declared before the window so that it is destroyed after it: the panel holds references to
    // its devices and keys.
    Playback playback(plugin.instance());
    const Window window(plugin.description().name + " host", std::make_unique<Panel>(plugin.instance(), playback),
                        quit);
    if (options.quit_after_ms > 0)
        juce::Timer::callAfterDelay(options.quit_after_ms, quit);
    juce::MessageManager::getInstance()->runDispatchLoop();
}

} // namespace zent::host
