/*
 * A timer counts ticks_left down and then runs the work on the message thread. The constructor
 * sets the long wait, and the first paint cuts it to the short one. When the work returns, the
 * overlay asks the popups, which keep it, to close it.
 */
#include "screens/dialogs/progress_overlay.h"

#include "core/scoped_call.h"
#include "screens/dialogs/overlay_dialog.h"
#include "screens/editor/plugin_ui.h"

namespace zent {
namespace {

constexpr int TICK_MS = 25;

/// For the painted picture to reach the screen.
constexpr int TICKS_AFTER_PAINT = 2;

/// A window that is hidden is never painted.
constexpr int TICKS_WITHOUT_PAINT = 40;

} // namespace

void ProgressOverlay::run(PluginUi& editor, const juce::String& text, std::function<void()> work) {
    editor.popups.keep(std::make_unique<ProgressOverlay>(editor, text, std::move(work)));
}

ProgressOverlay::ProgressOverlay(PluginUi& owning_editor, const juce::String& text, std::function<void()> work_to_do)
    : H_Layout(owning_editor), editor(owning_editor), label(owning_editor, text), work(std::move(work_to_do)),
      ticks_left(TICKS_WITHOUT_PAINT) {
    back_clr.name = "trans_dark";
    label.text_h = 0.1f;
    addAndMakeVisible(label);
    cover_editor(editor, *this);
    startTimer(TICK_MS);
}

void ProgressOverlay::paint(juce::Graphics& g) {
    H_Layout::paint(g);
    // Taking the smaller keeps later repaints from prolonging the wait.
    ticks_left = std::min(ticks_left, TICKS_AFTER_PAINT);
}

void ProgressOverlay::timerCallback() {
    // Unpainted, 40 ticks of 25 ms make about a second.
    if (--ticks_left > 0)
        return;

    // Stopped first, so that no tick during the work can start it again.
    stopTimer();
    const ScopedCall close_when_done([this] { editor.popups.close(this); });
    work();
}

} // namespace zent
