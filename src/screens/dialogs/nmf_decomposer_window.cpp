/*
 * Shows the progress of a decomposition job in a modal window and lets the user cancel it. The
 * constructor sets colours, button and position and starts a timer; follow_job copies the job's
 * progress and dismisses the window once the job has ended.
 */
#include "screens/dialogs/nmf_decomposer_window.h"

#include "decomposition/decomposition_job.h"

namespace zent {
namespace {

constexpr int POLL_INTERVAL_MS = 100;

using ColourRow = std::pair<int, const char*>;

constexpr ColourRow WINDOW_COLOURS[] = {
    {juce::AlertWindow::backgroundColourId, "panel_back_clr"},
    {juce::AlertWindow::textColourId, "shade6"},
    {juce::AlertWindow::outlineColourId, "shade3"},
};

/// A text button draws its outline in the combo box's colour.
constexpr ColourRow LOOK_COLOURS[] = {
    {juce::TextButton::buttonColourId, "panel_back_clr"},      {juce::ComboBox::outlineColourId, "dialog_red"},
    {juce::TextButton::textColourOnId, "dialog_red"},          {juce::TextButton::textColourOffId, "dialog_red"},
    {juce::ProgressBar::backgroundColourId, "panel_back_clr"}, {juce::ProgressBar::foregroundColourId, "shade3"},
};

} // namespace

NMFDecomposerWindow::NMFDecomposerWindow(std::shared_ptr<DecompositionJob> job_to_show, juce::Component& editor,
                                         const ColourByName& colour)
    : AlertWindow("DECOMPOSE ... ", {}, juce::MessageBoxIconType::NoIcon, &editor), job(std::move(job_to_show)) {
    for (const auto& [id, name] : WINDOW_COLOURS)
        setColour(id, colour(name));
    // These go to the default look and feel, which other components share, and not to this window
    // alone.
    for (const auto& [id, name] : LOOK_COLOURS)
        juce::LookAndFeel::getDefaultLookAndFeel().setColour(id, colour(name));

    setEscapeKeyCancels(false);
    addProgressBarComponent(shown_progress);
    addButton("CANCEL", 1);
    for (auto* child : getChildren()) {
        if (auto* button = dynamic_cast<juce::Button*>(child)) {
            button->setConnectedEdges(juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
            // Replaces the handler that addButton installed, so a press only asks the job to stop;
            // the window stays until follow_job finds that the job has ended.
            button->onClick = [this] { job->cancel(); };
        }
    }

    centreAroundComponent(&editor, getWidth(), getHeight());
    // Keeps the centred x and moves the window to the editor's top edge.
    setTopLeftPosition(getX(), editor.getScreenY());
    enterModalState();
    poll.startTimer(POLL_INTERVAL_MS);
}

NMFDecomposerWindow::~NMFDecomposerWindow() {
    // Also covers a window that is destroyed while its job is still running.
    job->cancel();
}

void NMFDecomposerWindow::follow_job() {
    shown_progress = job->get_progress();
    if (job->has_ended()) {
        poll.stopTimer();
        exitModalState(0);
        setVisible(false);
    }
}

} // namespace zent
