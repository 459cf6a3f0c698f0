#pragma once

#include "platform/file_lock.h"

#include <juce_events/juce_events.h>

#include <optional>
#include <string>

namespace zent {

/// The first thing that every test, benchmark and tool makes. It gives the process an empty home folder of its own,
/// because a new instrument moves packs out of the downloads folder and writes settings and a log, and it makes the
/// calling thread the message thread. The folder is deleted at the end, also when an interrupt, a hang-up or a
/// termination request ends the process. A process that dies otherwise leaves its folder, which the next sandbox
/// that starts in the same temporary folder deletes.
class Sandbox {
public:
    Sandbox();
    ~Sandbox();

    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

private:
    juce::File home;
    /// Held beside the home for as long as this process lives: a home whose lock is free has lost its owner.
    std::optional<FileLock> claim;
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

/// From now on, until `stop_deleting_on_interruption`, an interrupt (Ctrl-C), a hang-up (a closed terminal) or a
/// termination request ends the process as the signal would have, and deletes the files and folders: on Linux as soon
/// as the process is gone, since its threads may write into a folder until then, and its locks are released. Once at
/// a time; it starts a thread, so it comes after every change to the environment.
void delete_on_interruption(const juce::Array<juce::File>& files);
void stop_deleting_on_interruption();

/// Writes `text` over the last line of the standard error, which stays open, as a line of progress does. An
/// interruption ends that line before the process ends, and nothing is written over it after that, so that what the
/// shell writes next starts on a line of its own. Any thread.
void write_over_error_line(const std::string& text);
/// Ends the line, if one is open.
void end_error_line();
/// Ends the line, if one is open, for good; the interruption calls it, on a thread of its own.
void end_error_line_at_interruption();

} // namespace zent
