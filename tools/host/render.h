#pragma once

#include "options.h"
#include "toolkit/hosted_plugin.h"

namespace zent::host {

/// Plays the options' notes or MIDI file into `options.output`. Throws `std::runtime_error` if a file fails.
void render_to_file(HostedPlugin& plugin, const Options& options);

} // namespace zent::host
