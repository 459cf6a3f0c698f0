// A small VST3 host for trying and testing the plug-in. It is a development tool and is not shipped.

#include "input.h"
#include "options.h"
#include "render.h"
#include "window.h"

#include "storage/settings.h"
#include "toolkit/arguments.h"
#include "toolkit/sandbox.h"
#include "vocabulary/settings_keys.h"

#include <iostream>

namespace zent::host {
namespace {

void run(Options options) {
    const Sandbox sandbox;
    // Said first, before a decomposition that may take a while.
    const bool opens_window = options.output == juce::File() && has_display();
    if (opens_window && !options.render_options.isEmpty()) {
        const bool one = options.render_options.size() == 1;
        std::cerr << "tarvo_host: " << options.render_options.joinIntoString(", ")
                  << (one ? " only shapes a render, and the window does not use it"
                          : " only shape a render, and the window does not use them")
                  << "; give --render FILE to render\n";
    }

    // The plug-in reads its settings when it is made, from the file in the sandbox.
    if (!options.use_open_gl)
        open_settings_file()->setValue(DISABLE_OPEN_GL, true);
    const auto input = options.input == juce::File() ? Input() : read_input(options.input, options.plugin);
    HostedPlugin plugin(options.plugin, options.sample_rate);
    if (!input.state.isEmpty())
        plugin.set_state(input.state);

    if (opens_window)
        return run_window(plugin, options);
    // Not beside the bundle, which may lie in the folder where a host looks for plug-ins.
    if (options.output == juce::File())
        options.output = juce::File::getCurrentWorkingDirectory().getChildFile("render.wav");
    wait_for_lanes(input);
    render_to_file(plugin, options);
    std::cout << options.output.getFullPathName() << '\n';
}

} // namespace
} // namespace zent::host

int main(int argc, char** argv) {
    const auto arguments = zent::program_arguments(argc, argv);
    if (arguments.contains("--help") || arguments.contains("-h")) {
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
