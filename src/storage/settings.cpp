#include "storage/settings.h"

#include "storage/locations.h"
#include "vocabulary/product.h"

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
    return std::make_unique<juce::PropertiesFile>(settings_file(), make_settings_options());
}

} // namespace zent
