#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <memory>
#include <optional>

namespace zent {

/// Settings in a properties file of the XML form that JUCE writes, which they read only through `open_file_input`: a
/// pipe or a device in the file's place is passed over, as JUCE's own properties file would wait on it or read it
/// without end. Every change is written at once, as JUCE writes its properties files. The methods keep JUCE's names.
/// Message thread.
class SettingsFile : public juce::PropertySet {
public:
    /// Settings with these values, apart from any file when the file is none.
    SettingsFile(juce::File file, const juce::StringPairArray& values);
    ~SettingsFile() override;
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    const juce::File& getFile() const { return file; }

    /// Takes over what the file holds now, key by key, unless it is damaged. A key that it lacks keeps its value.
    bool reload();

    /// False when there is no file, or it could not be written.
    bool save();
    bool saveIfNeeded();

protected:
    void propertyChanged() override;

private:
    const juce::File file;
    bool needs_writing = false;
};

/// The settings that all instances share, with keys matched ignoring case. Use this rather than JUCE's default file,
/// which is wrong on Linux. If the file is damaged (not safe to parse, not a properties file, or not a regular file of
/// a sensible size), it is left alone, for the user to mend or delete, and the settings last only as long as the
/// result.
std::unique_ptr<SettingsFile> open_settings_file();

/// Whether these settings were opened apart from their file because it was damaged: they hold nothing of it, and
/// nothing is written to it.
bool is_apart_from_damaged_file(const SettingsFile& settings);

/// Whether a change to these settings would reach the disk: they are not apart from a damaged file, and the file's
/// folder can be written. A change that cannot reach the disk goes with these settings.
bool can_keep_settings(const SettingsFile& settings);

/// Takes over what other instances have changed.
void reload_settings(SettingsFile& settings);

/// The values of a properties file in JUCE's XML form: none for one that is missing or empty, and nothing for one that
/// is damaged. Damaged is also a file whose content could make JUCE run out of stack, one that is passed over by
/// `open_file_input`, or one that cannot be read.
std::optional<juce::StringPairArray> read_properties_file(const juce::File& file, bool ignore_case_of_keys);

/// A properties file in JUCE's XML form, as `read_properties_file` reads it.
juce::String properties_file_text(const juce::StringPairArray& values);

} // namespace zent
