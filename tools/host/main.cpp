// A small VST3 host for trying and testing the plug-in. It is a development tool and is not shipped.

#include "options.h"
#include "render.h"
#include "window.h"

#include "toolkit/sandbox.h"

#include <iostream>

namespace zent::host {
namespace {

juce::MemoryBlock read_state(const juce::File& file) {
    juce::MemoryBlock state;
    if (!file.loadFileAsData(state))
        throw std::runtime_error("cannot read " + file.getFullPathName().toStdString());
    return state;
}

void run(Options options) {
    const Sandbox sandbox;
    HostedPlugin plugin(options.plugin, options.sample_rate);
    if (options.input != juce::File())
        plugin.set_state(read_state(options.input));

    if (options.output == juce::File()) {
        if (has_display())
            return run_window(plugin, options);
        options.output = options.plugin.getSiblingFile("render.wav");
    }
    render_to_file(plugin, options);
    std::cout << options.output.getFullPathName() << '\n';
}

} // namespace
} // namespace zent::host

int main(int argc, char** argv) {
    juce::StringArray arguments;
    for (int i = 1; i < argc; ++i)
        arguments.add(juce::String::fromUTF8(argv[i]));
    if (arguments.contains("--help")) {
        std::cout << zent::host::USAGE;
        return 0;
    }
    try {
        zent::host::run(zent::host::parse_options(arguments));
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "tarvo_host: " << error.what() << '\n';
        return 1;
    }
}
