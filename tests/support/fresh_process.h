#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <string>

namespace zent {

/// Figures by name, as a fresh process prints them.
using Figures = std::map<std::string, double>;

/// A measure that runs in a process of its own, so that nothing that ran before it in the program shows in its figures,
/// such as memory that the allocator keeps. It reports each figure with `report_figure`.
using FreshProcessMain = void (*)(const juce::StringArray& arguments);

/// Makes a measure known by its name; once, from a static initialiser of the program that runs it.
bool register_fresh_process(const char* name, FreshProcessMain main);

/// Where the program was started with `--fresh-process NAME ARGUMENTS...`, runs that measure and returns true.
bool run_fresh_process_if_asked(int argc, char** argv);

/// Prints a figure for the process that started this one.
void report_figure(const std::string& name, double value);

/// Starts this program again to run the measure, and gives its figures once it has ended; on failure, throws
/// `std::runtime_error` with what it printed.
Figures run_in_fresh_process(const char* name, const juce::StringArray& arguments = {}, int timeout_ms = 600'000);

} // namespace zent
