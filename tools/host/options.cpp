#include "options.h"

#include <stdexcept>

namespace zent::host {

const char* const USAGE = R"(usage: tarvo_host [options] [patch, state or recording]

Opens the plug-in in a window. With --render, or with no display, renders to a WAV file instead.

  --plugin BUNDLE     the VST3 to load (default: the one of this build)
  --render FILE       the WAV file to write (default with no display: render.wav in the build folder)
  --notes 48,55,60    the notes to render, one after another and then held
  --midi FILE         a MIDI file to render in place of the notes
  --seconds S         the length to render (default: to 2 s after the last event)
  --rate HZ           the sample rate (default 48000)
  --wait MS           time for the plug-in to load in the background before the first note (default 2000)
  --quit-after MS     close the window after this time
  --open-gl on|off    draw the editor through OpenGL or in software (default on)
)";

namespace {

[[noreturn]] void refuse(const juce::String& reason) {
    throw std::runtime_error(reason.toStdString());
}

juce::File to_file(const juce::String& path) {
    return juce::File::getCurrentWorkingDirectory().getChildFile(path);
}

juce::File to_existing_file(const juce::String& path) {
    const auto file = to_file(path);
    if (!file.existsAsFile())
        refuse("no such file: " + file.getFullPathName());
    return file;
}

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
    for (const auto& note : juce::StringArray::fromTokens(text, ",", {}))
        if (note.isNotEmpty())
            notes.push_back(static_cast<int>(to_number(note, 0, 127)));
    return notes;
}

void set_option(Options& options, const juce::String& name, const juce::String& value) {
    constexpr double HOUR_S = 3600.0;
    if (name == "--plugin")
        options.plugin = to_file(value);
    else if (name == "--render")
        options.output = to_file(value);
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
    options.plugin = bin_dir.getSiblingFile("Tarvo.vst3");

    for (int i = 0; i < arguments.size(); ++i) {
        const auto& argument = arguments[i];
        if (!argument.startsWith("--"))
            options.input = to_existing_file(argument);
        else if (++i < arguments.size())
            set_option(options, argument, arguments[i]);
        else
            refuse(argument + " needs a value; see --help");
    }
    return options;
}

} // namespace zent::host
