/*
 * Appends time-stamped lines to a log file below the user data root. Constructing a `LogFile`
 * opens the file, writes a header about host and machine, and only then registers the object as
 * the current writer. Code that holds the object logs through its members, which add the host tag
 * and an instance number. Code without one goes through the static functions, whose text is
 * dropped while no writer is registered.
 */
#include "core/log.h"

#include "core/simd_info.h"
#include "platform/data_roots.h"
#include "vocabulary/product.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <mutex>

namespace zent {

namespace {

// Applies only on opening: `juce::FileLogger` then cuts an older, longer file down to its newest
// part. The file may grow past this while in use.
constexpr int MAX_INITIAL_FILE_BYTES = 100000;
constexpr int ERROR_MARK_LENGTH = 52;

#if JUCE_DEBUG
constexpr auto BUILD_KIND = "Debug";
#else
constexpr auto BUILD_KIND = "Release";
#endif

// Held for the whole of a static write, so that the writer cannot die under it.
std::mutex current_writer_mutex;
LogFile* current_writer = nullptr;

juce::String time_stamp() {
    const auto now = juce::Time::getCurrentTime();
    // Padding keeps the fraction readable: 7 ms gives ".007", where ".7" would look like 700 ms.
    return now.toString(true, true, true, true) + "." + juce::String(now.getMilliseconds()).paddedLeft('0', 3);
}

juce::String with_error_mark(const juce::String& text) {
    return text + " " + juce::String::repeatedString("#", ERROR_MARK_LENGTH);
}

} // namespace

LogFile::LogFile()
    : logger(location(), "Logfile for the audio plugin " + PRODUCT_NAME + " by " + MAKER_WEB_PAGE,
             MAX_INITIAL_FILE_BYTES) {
    write_header();
    const std::scoped_lock lock(current_writer_mutex);
    current_writer = this;
}

LogFile::~LogFile() {
    {
        // Waits for a static write in progress. Later ones find null, while `logger`, a member,
        // still lives for the last line below.
        const std::scoped_lock lock(current_writer_mutex);
        current_writer = nullptr;
    }
    write("Detach from " + host_name, NO_INSTANCE);
}

juce::File LogFile::location() {
    return user_data_root().getChildFile(LOG_FOLDER_NAME).getChildFile(LOG_FILE_NAME);
}

void LogFile::write_header() {
    using Stats = juce::SystemStats;

    host_name = juce::PluginHostType().getHostDescription();
    // A host that the framework does not know, such as the project's own, goes by the name of its program.
    if (host_name == "Unknown")
        host_name = juce::File(juce::PluginHostType::getHostPath()).getFileNameWithoutExtension();
    // Made from the name alone, so the same host gets the same tag in every session.
    const auto tag = juce::String::toHexString(host_name.hashCode()).toUpperCase();

    const juce::String lines[] = {
        "Juce   : " + Stats::getJUCEVersion(),
        "Version: " + PRODUCT_NAME + " " + PRODUCT_VERSION,
        "Build  : " + juce::String(BUILD_KIND),
        "System : " + Stats::getOperatingSystemName() + " " + Stats::getDeviceDescription() + " with " +
            juce::String(Stats::getNumCpus()) + " cores running at " + juce::String(Stats::getCpuSpeedInMegahertz()) +
            " Mhz",
        "CPU    : " + Stats::getCpuModel() + " " + Stats::getCpuVendor(),
        "Memory : " + juce::String(Stats::getMemorySizeInMegabytes()) + " Megabyte",
        "SIMD   : " + plugin_simd_variant_text(),
        "SIMD   : " + cpu_simd_level_text(),
        "SIMD   : " + cpu_compatibility_text(),
        "Host   : " + host_name + " referred to as " + tag,
    };
    for (const auto& line : lines)
        write(line, NO_INSTANCE);

    // Lines carry the tag only after the header has introduced it.
    host_tag = tag;
}

int LogFile::open_instance() {
    // Held through the write as well, so that the lines stand in the order of the counts they
    // report. Numbers are not reused: with 2 open and 2 the last number, closing one and opening
    // another gives number 3 with 2 open.
    const juce::ScopedLock lock(instances_lock);
    ++open_instances;
    ++last_instance;
    write("Load instance (" + juce::String(last_instance) + ") ... " + open_instances_text(), NO_INSTANCE);
    return last_instance;
}

void LogFile::close_instance(int instance) {
    const juce::ScopedLock lock(instances_lock);
    --open_instances;
    write("Close instance ... " + open_instances_text(), instance);
}

// Both callers hold `instances_lock`, which guards the count read here.
juce::String LogFile::open_instances_text() const {
    return "now " + juce::String(open_instances) + " plugin(s) open in " + host_name;
}

void LogFile::write(const juce::String& text, int instance) {
    const auto number = instance == NO_INSTANCE ? juce::String() : "(" + juce::String(instance) + ") ";
    // This path and `static_write` share no lock here; `juce::FileLogger` locks each message
    // itself, which keeps lines whole.
    logger.logMessage(time_stamp() + " [" + host_tag + "] " + number + text);
}

void LogFile::error(const juce::String& text, int instance) {
    write("ERROR - " + with_error_mark(text), instance);
}

void LogFile::static_write(const juce::String& text) {
    // This mutex is not re-entrant, so nothing called while it is held may log statically.
    const std::scoped_lock lock(current_writer_mutex);
    if (current_writer != nullptr)
        current_writer->logger.logMessage(time_stamp() + " [ STATIC ] (-) " + text);
}

void LogFile::static_error(const juce::String& text) {
    static_write("ERROR: " + with_error_mark(text));
}

} // namespace zent
