#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

namespace zent {

/// Keys are matched ignoring case, and every change is written at once.
juce::PropertiesFile::Options make_settings_options();

/// The settings that all instances share. Use this rather than the options' default file, which is wrong on Linux.
/// The result belongs to the message thread.
/// If the file is not safe to parse, it is left alone and the settings last only as long as the result.
std::unique_ptr<juce::PropertiesFile> open_settings_file();

/// Takes over what other instances have changed.
void reload_settings(juce::PropertiesFile& settings);

/// False for a properties file whose content could make JUCE run out of stack. Ask before opening one.
bool is_safe_properties_file(const juce::File& file);

} // namespace zent
