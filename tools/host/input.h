#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace zent::host {

struct Input {
    juce::MemoryBlock state;
    juce::StringArray new_source_ids; ///< Of the lanes of a decomposed recording.
};

/// The state that a file stands for. A patch or a state is taken as it is, and a recording decomposed, with
/// `while_decomposing` called as for `decompose_recording`. Throws `std::runtime_error` for anything else.
Input read_input(const juce::File& file, const juce::File& bundle, const std::function<void()>& while_decomposing = {});

/// The start patch of the bundle with the recording's six lanes, which are stored as files in the user's lane-source
/// folder and named in the state by their identifiers, as the plug-in stores them itself: nothing is wrapped twice in
/// text, and the plug-in reads and prepares each lane once. No plug-in instance is made for it: the lanes are set in
/// the state as a drop sets them. The log is started afresh and holds what the decomposition logs, under no instance.
/// `while_decomposing` runs on this thread once the decomposition has started, for what can be made meanwhile.
/// Throws `std::runtime_error` for a file that is no readable recording.
Input decompose_recording(const juce::File& recording, const juce::File& bundle,
                          const std::function<void()>& while_decomposing = {});

/// Where the patches that a user saves in the host are kept, beside the plug-in's own folder in the user's data. Called
/// before the host moves the home folder, it names the user's own; after, one in the home that ends with the host.
juce::File kept_patches_dir();

/// Writes the settings that the plug-in reads when it is made: it draws through OpenGL or not; it saves patches into
/// `patches`, which it lists beside the factory content of `bundle`; and it keeps the samples in what it saves, since
/// the lane-source files that it would point at lie in the home that ends with the host.
void set_plugin_settings(bool use_open_gl, const juce::File& patches, const juce::File& bundle);

/// Runs the message loop until the plug-in can play the input's new sources, which only its log tells, and then says
/// so on the standard error, where `decompose_recording` has said that it prepares them.
void wait_for_lanes(const Input& input);

} // namespace zent::host
