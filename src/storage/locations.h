#pragma once

#include <juce_core/juce_core.h>

// Every folder and file that Tarvo finds at a fixed place. Nothing is cached, and nothing is created unless said.
// A folder that cannot be created is returned all the same: the caller's own file operation then fails. Any thread.

namespace zent {

juce::File user_data_dir();

/// Created when missing.
juce::File user_patches_dir();

/// Created when missing.
juce::File user_lane_sources_dir();

juce::File user_sub_presets_file();
juce::File favourites_file();
juce::File settings_file();
juce::File refused_downloads_file();
juce::File packs_dir();
juce::File crash_reports_dir();

/// Where new packs are looked for.
juce::File downloads_dir();

/// The folder installed for all users or, when there is none, the resources of the plug-in's bundle.
juce::File factory_data_dir();

/// Replaces `factory_data_dir`, for tests and tools. An empty file restores it.
void set_factory_data_dir(const juce::File& folder);

juce::File factory_patches_dir();

/// Whether the file is the factory data folder or lies in it, by its own path or through a link: no patch and no lane
/// source is ever saved there.
bool lies_in_factory_content(const juce::File& file);
/// The same, or it holds the factory data folder. Nothing that handles packs or patches writes, moves or deletes such a
/// place: the factory content is the bundle's own.
bool touches_factory_content(const juce::File& file);
juce::File factory_sub_presets_file();
juce::File init_patch_file();
juce::File startup_patch_file();
juce::File manual_file();

} // namespace zent
