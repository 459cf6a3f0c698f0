#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

namespace zent {

/// Keys are matched ignoring case, and every change is written at once.
juce::PropertiesFile::Options make_settings_options();

/// The settings that all instances share. Use this rather than the options' default file, which is wrong on Linux.
/// The result belongs to the message thread.
/// If the file is damaged (not safe to parse, or not a properties file), it is left alone, for the user to mend or
/// delete, and the settings last only as long as the result.
std::unique_ptr<juce::PropertiesFile> open_settings_file();

/// Whether these settings were opened apart from their file because it was damaged: they hold nothing of it, and
/// nothing is written to it.
bool is_apart_from_damaged_file(const juce::PropertiesFile& settings);

/// Whether a change to these settings would reach the disk: they are not apart from a damaged file, and the file's
/// folder can be written. A change that cannot reach the disk goes with these settings.
bool can_keep_settings(const juce::PropertiesFile& settings);

/// Takes over what other instances have changed.
void reload_settings(juce::PropertiesFile& settings);

/// False for a properties file whose content could make JUCE run out of stack. Ask before opening one.
bool is_safe_properties_file(const juce::File& file);

} // namespace zent
