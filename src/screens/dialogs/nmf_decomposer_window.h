#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace zent {

class DecompositionJob;

/// Shows a decomposition's progress at the top of the editor, with a button to cancel it. It is modal, runs no message
/// loop, and hides itself when the job has ended. Destroying it cancels the job. Message thread.
class NMFDecomposerWindow : public juce::AlertWindow {
public:
    using ColourByName = std::function<juce::Colour(const juce::String&)>;

    NMFDecomposerWindow(std::shared_ptr<DecompositionJob> job, juce::Component& editor, const ColourByName& colour);
    ~NMFDecomposerWindow() override;

    double get_shown_progress() const { return shown_progress; }

private:
    struct Poll : juce::Timer {
        explicit Poll(NMFDecomposerWindow& owner) : window(owner) {}
        void timerCallback() override { window.follow_job(); }
        NMFDecomposerWindow& window;
    };

    void follow_job();

    const std::shared_ptr<DecompositionJob> job;
    double shown_progress = 0.0;
    Poll poll{*this};
};

} // namespace zent
