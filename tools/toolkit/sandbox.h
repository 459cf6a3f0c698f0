#pragma once

#include <juce_events/juce_events.h>

#include <optional>

namespace zent {

/// The first thing that every test, benchmark and tool makes. It gives the process an empty home folder of its own,
/// because a new instrument moves packs out of the downloads folder and writes settings and a log, and it makes the
/// calling thread the message thread. The folder is deleted at the end.
class Sandbox {
public:
    Sandbox();
    ~Sandbox();

private:
    juce::File home;
    std::optional<juce::ScopedJuceInitialiser_GUI> framework;
};

/// Makes `folder` the home folder of this process, of the plug-ins it loads and of its children.
void set_home_folder(const juce::File& folder);

/// Where the environment names no display, names one that the window system refuses at once. JUCE would otherwise
/// fall back to the machine's first display, in this program and in the message thread of each plug-in that it loads,
/// and put windows on a server that nobody asked for. It changes the environment, so it runs before any thread starts.
void stay_off_unnamed_displays();

/// Lets a program without a window manager survive the X errors that JUCE's windows provoke there.
void tolerate_window_system_errors();

} // namespace zent
