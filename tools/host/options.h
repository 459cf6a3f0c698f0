#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

namespace zent::host {

/// What the command line asks for.
struct Options {
    juce::File plugin;
    juce::File input;  ///< A patch, a state or a recording; or no file.
    juce::File midi;   ///< Played in place of `notes`; or no file.
    juce::File output; ///< Rendered to in place of opening a window; or no file.
    std::vector<int> notes{48, 55, 60, 64};
    std::optional<double> length_s;
    double sample_rate = 48000.0;
    /// Unset: `DEFAULT_WAIT_MS`, or none once the layers of a recording are ready, which the host waits for anyway.
    std::optional<int> wait_ms;
    int quit_after_ms = 0;
    bool use_open_gl = true; ///< False: the editor draws in software, as the setting "DISABLE_OPEN_GL" makes it.
    juce::StringArray render_options; ///< Those given that only a render uses.
};

/// The text that --help shows, the same that `usage.txt` holds.
inline constexpr int DEFAULT_WAIT_MS = 2000;

extern const char* const USAGE;

/// Throws `std::runtime_error` for an argument that makes no sense or a file or folder that is not there.
Options parse_options(const juce::StringArray& arguments);

} // namespace zent::host
