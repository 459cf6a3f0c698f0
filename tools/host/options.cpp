/*
 * Turns the command line into an `Options`. `parse_options` takes a bare word as the input file
 * and a word that starts with two dashes as a name whose value is the next argument. `set_option`
 * then sends that value through the converter for its kind. The checks refuse bad text through one
 * function that throws, so a caller gets either complete options or a message for the user.
 * Relative paths start from the current working directory.
 */
#include "options.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace zent::host {
namespace {

// Never returns, so the code after a check may rely on it having passed.
[[noreturn]] void refuse(const juce::String& reason) {
    throw std::runtime_error(reason.toStdString());
}

juce::File to_file(const juce::String& path) {
    return juce::File::getCurrentWorkingDirectory().getChildFile(path);
}

// The folder is tested first: `existsAsFile` is false for a folder too, and the message would then
// call it missing.
juce::File to_existing_file(const juce::String& path) {
    const auto file = to_file(path);
    if (file.isDirectory())
        refuse(file.getFullPathName() + " is a folder, not a file");
    if (!file.existsAsFile())
        refuse("no such file: " + file.getFullPathName());
    return file;
}

/// A file that may not be there yet, in a folder that must be.
juce::File to_new_file(const juce::String& path) {
    const auto file = to_file(path);
    if (!file.getParentDirectory().isDirectory())
        refuse("no folder " + file.getParentDirectory().getFullPathName() + " to write " + file.getFileName() +
               " into");
    return file;
}

// `getDoubleValue` reads a leading number and ignores what follows, so the characters are checked
// as well. Signs and exponents are refused: "1e3" fails even where 1000 would be in range.
double to_number(const juce::String& text, double lowest, double highest) {
    const double number = text.getDoubleValue();
    if (text.isEmpty() || !text.containsOnly("0123456789.") || number < lowest || number > highest)
        refuse("\"" + text + "\" is no number from " + juce::String(lowest) + " to " + juce::String(highest));
    return number;
}

bool to_switch(const juce::String& text) {
    if (text != "on" && text != "off")
        refuse("\"" + text + "\" is neither on nor off");
    return text == "on";
}

std::vector<int> to_notes(const juce::String& text) {
    std::vector<int> notes;
    // Empty items are skipped, so "60,,64" gives two notes. Empty text gives no notes, not the
    // default chord.
    for (const auto& note : juce::StringArray::fromTokens(text, ",", {}))
        if (note.isNotEmpty())
            notes.push_back(static_cast<int>(to_number(note, 0, 127)));
    return notes;
}

// Has to name each option that `set_option` handles, because `parse_options` looks here before it
// takes a value.
constexpr std::array OPTIONS{"--plugin", "--render", "--notes",      "--midi",   "--seconds",
                             "--rate",   "--wait",   "--quit-after", "--open-gl"};
/// Those that a window ignores.
constexpr std::array RENDER_OPTIONS{"--notes", "--midi", "--seconds", "--wait"};

// `name` has to be a `juce::String`: two plain `const char*` would be compared by address.
bool is_one_of(const auto& names, const juce::String& name) {
    return std::any_of(names.begin(), names.end(), [&](const char* option) { return name == option; });
}

void set_option(Options& options, const juce::String& name, const juce::String& value) {
    // The longest time accepted. In milliseconds it is 3,600,000, which fits an `int`.
    constexpr double HOUR_S = 3600.0;
    if (is_one_of(RENDER_OPTIONS, name))
        options.render_options.addIfNotAlreadyThere(name);
    // Not checked as a file here, because a VST3 bundle can be a folder, which `to_existing_file`
    // refuses.
    if (name == "--plugin")
        options.plugin = to_file(value);
    else if (name == "--render")
        options.output = to_new_file(value);
    else if (name == "--notes")
        options.notes = to_notes(value);
    else if (name == "--midi")
        options.midi = to_existing_file(value);
    else if (name == "--seconds")
        options.length_s = to_number(value, 0, HOUR_S);
    else if (name == "--rate")
        options.sample_rate = to_number(value, 8000, 384000);
    else if (name == "--wait")
        options.wait_ms = static_cast<int>(to_number(value, 0, 1000 * HOUR_S));
    else if (name == "--quit-after")
        options.quit_after_ms = static_cast<int>(to_number(value, 0, 1000 * HOUR_S));
    else if (name == "--open-gl")
        options.use_open_gl = to_switch(value);
    else
        refuse("unknown option " + name + "; see --help");
}

} // namespace

Options parse_options(const juce::StringArray& arguments) {
    const auto bin_dir = juce::File::getSpecialLocation(juce::File::currentExecutableFile).getParentDirectory();
    Options options;
    // A sibling of the program's folder: for build/bin/host this is build/Tarvo.vst3.
    options.plugin = bin_dir.getSiblingFile("Tarvo.vst3");

    for (int i = 0; i < arguments.size(); ++i) {
        const auto& argument = arguments[i];
        if (!argument.startsWith("--")) {
            const auto file = to_existing_file(argument);
            // A default `File` stands for none given yet.
            if (options.input != juce::File())
                refuse("one patch, state or recording at a time, not both " + options.input.getFullPathName() +
                       " and " + file.getFullPathName());
            options.input = file;
        } else if (!is_one_of(OPTIONS, argument)) {
            refuse("unknown option " + argument + "; see --help");
        } else if (++i < arguments.size()) {
            // The condition above has moved `i` on to the value, so the loop does not read it
            // again as an argument.
            set_option(options, argument, arguments[i]);
        } else {
            refuse(argument + " needs a value; see --help");
        }
    }
    return options;
}

} // namespace zent::host
