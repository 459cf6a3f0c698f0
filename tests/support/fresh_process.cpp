/*
 * Starts the running program a second time to take one named measurement, and brings the figures
 * back over standard output. The parent passes the option, the name and the arguments on the
 * command line. The child looks the name up among the registered functions, runs the one it finds
 * and prints marked lines, which the parent parses.
 */
#include "support/fresh_process.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace zent {
namespace {

constexpr const char* OPTION = "--fresh-process";
constexpr const char* FIGURE_MARK = "figure: ";

// A static inside a function is built on first use, so static initialisers may register in
// whatever order they run.
std::map<std::string, FreshProcessMain>& measures() {
    static std::map<std::string, FreshProcessMain> all;
    return all;
}

} // namespace

bool register_fresh_process(const char* name, FreshProcessMain main) {
    // `emplace` keeps the entry that is there, so a second use of a name changes nothing and
    // returns false.
    return measures().emplace(name, main).second;
}

bool run_fresh_process_if_asked(int argc, char** argv) {
    if (argc < 3 || std::strcmp(argv[1], OPTION) != 0)
        return false;
    const auto found = measures().find(argv[2]);
    if (found == measures().end())
        throw std::runtime_error(std::string("no measure is called ") + argv[2]);
    juce::StringArray arguments;
    for (int i = 3; i < argc; ++i)
        arguments.add(argv[i]);
    found->second(arguments);
    return true;
}

void report_figure(const std::string& name, double value) {
    // Seventeen significant digits bring a double through text unchanged. The name must hold no
    // space, since the parent splits the line at the first one.
    std::printf("%s%s %.17g\n", FIGURE_MARK, name.c_str(), value);
    std::fflush(stdout);
}

Figures run_in_fresh_process(const char* name, const juce::StringArray& arguments, int timeout_ms) {
    juce::StringArray command{juce::File::getSpecialLocation(juce::File::currentExecutableFile).getFullPathName(),
                              OPTION, name};
    command.addArray(arguments);
    juce::ChildProcess child;
    if (!child.start(command, juce::ChildProcess::wantStdOut))
        throw std::runtime_error("the fresh process did not start");
    // The output is drained before the wait, or a child that prints more than the pipe holds would
    // block and never end.
    const auto printed = child.readAllProcessOutput();
    if (!child.waitForProcessToFinish(timeout_ms) || child.getExitCode() != 0)
        throw std::runtime_error(("the fresh process failed: " + printed).toStdString());

    Figures figures;
    for (const auto& line : juce::StringArray::fromLines(printed))
        if (line.startsWith(FIGURE_MARK)) {
            // "figure: peak 1.5" becomes the entry `peak` with 1.5. Lines without the mark are
            // skipped, and a repeated name keeps its last value.
            const auto figure = line.substring(static_cast<int>(std::strlen(FIGURE_MARK)));
            figures[figure.upToFirstOccurrenceOf(" ", false, false).toStdString()] =
                figure.fromFirstOccurrenceOf(" ", false, false).getDoubleValue();
        }
    return figures;
}

} // namespace zent
