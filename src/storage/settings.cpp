#include "storage/settings.h"

#include "core/log.h"
#include "storage/locations.h"
#include "vocabulary/product.h"

#include <algorithm>

namespace zent {

juce::PropertiesFile::Options make_settings_options() {
    juce::PropertiesFile::Options options;
    options.applicationName = PRODUCT_NAME;
    options.filenameSuffix = ".settings";
    options.folderName = MAKER_FOLDER_NAME + "\\" + PRODUCT_NAME;
    options.osxLibrarySubFolder = "Application Support";
    options.ignoreCaseOfKeyNames = true;
    options.millisecondsBeforeSaving = 0;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    return options;
}

std::unique_ptr<juce::PropertiesFile> open_settings_file() {
    const auto file = settings_file();
    if (is_safe_properties_file(file)) {
        auto settings = std::make_unique<juce::PropertiesFile>(file, make_settings_options());
        // Else the next change would write what little was read over the file. An empty one holds nothing to lose.
        if (settings->isValidFile() || file.getSize() == 0)
            return settings;
    }

    LogFile::static_error("Settings will not be kept until this damaged file is deleted: " + file.getFullPathName());
    return std::make_unique<juce::PropertiesFile>(juce::File(), make_settings_options());
}

bool is_apart_from_damaged_file(const juce::PropertiesFile& settings) {
    return settings.getFile() == juce::File();
}

bool can_keep_settings(const juce::PropertiesFile& settings) {
    // The file is written through a new one beside it, so it is the folder that must take a change.
    const auto file = settings.getFile();
    const auto folder = file.getParentDirectory();
    return !is_apart_from_damaged_file(settings) && !file.isDirectory() && folder.createDirectory().wasOk() &&
           folder.hasWriteAccess();
}

void reload_settings(juce::PropertiesFile& settings) {
    if (is_safe_properties_file(settings.getFile()))
        settings.reload();
}

bool is_safe_properties_file(const juce::File& file) {
    // The parser recurses for each level of tags, and for an entity that names itself. It also hands on bytes that are
    // no UTF-8, and JUCE cannot take a path with those apart. Our files have one tag for each key.
    constexpr int MAX_TAGS = 500;
    juce::MemoryBlock bytes;
    file.loadFileAsData(bytes);
    const std::string text(bytes.begin(), bytes.end());
    return std::ranges::count(text, '<') <= MAX_TAGS &&
           juce::CharPointer_UTF8::isValidString(text.c_str(), static_cast<int>(text.size())) &&
           !juce::String::fromUTF8(text.c_str()).containsIgnoreCase("<!ENTITY");
}

} // namespace zent
