#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

namespace zent {

/// Keys are matched ignoring case, and every change is written at once.
juce::PropertiesFile::Options make_settings_options();

/// The settings that all instances share. Use this rather than the options' default file, which is wrong on Linux.
/// The result belongs to the message thread.
std::unique_ptr<juce::PropertiesFile> open_settings_file();

} // namespace zent
