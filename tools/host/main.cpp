// A small VST3 host for trying and testing the plug-in. It is a development tool and is not shipped.

#include "input.h"
#include "options.h"
#include "render.h"
#include "window.h"

#include "toolkit/arguments.h"
#include "toolkit/sandbox.h"

#include <iostream>
#include <optional>

namespace zent::host {
namespace {

void run(Options options) {
    // Found before the sandbox moves the home, so that what a user saves outlives the host.
    const auto patches = kept_patches_dir();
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

    std::optional<HostedPlugin> made;
    const auto make_plugin = [&] {
        set_plugin_settings(options.use_open_gl, patches, options.plugin);
        made.emplace(options.plugin, options.sample_rate);
    };
    // A recording is decomposed on a thread of its own while the plug-in is made.
    const auto input = options.input == juce::File() ? Input() : read_input(options.input, options.plugin, make_plugin);
    if (!made)
        make_plugin();
    auto& plugin = *made;
    if (!input.state.isEmpty())
        plugin.set_state(input.state);
    // Also before the window opens, whose first note would otherwise still play the lanes of the start patch.
    wait_for_lanes(input);
    if (!input.new_source_ids.isEmpty() && !options.wait_ms)
        options.wait_ms = 0;

    if (opens_window) {
        std::cerr << "tarvo_host: the patches that you save are kept in " << patches.getFullPathName()
                  << "; all else that the plug-in writes goes with the host's temporary home when it ends\n";
        return run_window(plugin, options);
    }
    // Not beside the bundle, which may lie in the folder where a host looks for plug-ins.
    if (options.output == juce::File())
        options.output = juce::File::getCurrentWorkingDirectory().getChildFile("render.wav");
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
