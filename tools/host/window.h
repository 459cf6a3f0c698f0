#pragma once

#include "options.h"
#include "toolkit/hosted_plugin.h"

namespace zent::host {

bool has_display();

/// Shows the plug-in's editor above a keyboard, and plays it through the audio and MIDI devices that there are,
/// until the window is closed.
void run_window(HostedPlugin& plugin, const Options& options);

} // namespace zent::host
