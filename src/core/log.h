#pragma once

#include <juce_core/juce_core.h>

namespace zent {

/// The writer of the log file that all plug-in instances of a process share. It lives while any `Logging` does.
/// Any thread but the audio thread. Lines that cannot be written are lost silently.
class LogFile {
public:
    static constexpr int NO_INSTANCE = -1;

    /// Trims the file and writes the header. Called by `juce::SharedResourcePointer` only.
    LogFile();
    ~LogFile();

    static juce::File location();

    /// Returns a number that this writer has not handed out before, counting from 1.
    int open_instance();
    void close_instance(int instance);

    void write(const juce::String& text, int instance);
    void error(const juce::String& text, int instance);

    /// For code that has no `Logging`. The text is dropped while there is no writer.
    static void static_write(const juce::String& text);
    static void static_error(const juce::String& text);

private:
    void write_header();
    juce::String open_instances_text() const;

    juce::FileLogger logger;
    juce::String host_name;
    juce::String host_tag;

    juce::CriticalSection instances_lock;
    int open_instances = 0;
    int last_instance = 0;
};

/// What an object needs to log in the name of its plug-in instance; a base or a first member. To hand it down, copy it.
/// Any thread but the audio thread.
struct Logging {
    struct NewInstance {};

    /// Opens a plug-in instance, which closes when this object dies. For the processor.
    explicit Logging(NewInstance) : instance(log_file->open_instance()), owns_instance(true) {}

    explicit Logging(int instance_number = LogFile::NO_INSTANCE) : instance(instance_number) {}

    /// A copy logs under the same number, but does not close the instance.
    Logging(const Logging& other) : instance(other.instance) {}
    Logging& operator=(const Logging&) = delete;

    ~Logging() {
        if (owns_instance)
            log_file->close_instance(instance);
    }

    void write(const juce::String& text) const { log_file->write(text, instance); }
    void error(const juce::String& text) const { log_file->error(text, instance); }

    juce::SharedResourcePointer<LogFile> log_file;
    const int instance;
    const bool owns_instance = false;
};

} // namespace zent
