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

/// Lets a program without a window manager survive the X errors that JUCE's windows provoke there.
void tolerate_window_system_errors();

} // namespace zent
