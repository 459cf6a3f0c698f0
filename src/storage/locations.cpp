/*
 * Builds each path afresh on every call, so a new override or a newly installed folder shows at
 * once. Most user paths hang below `user_data_dir`, factory paths below `factory_data_dir`. The
 * latter asks the mutex-guarded override first, then the installed folder, then the bundle. The
 * two checks on factory content compare a path with that folder as written, then again with links
 * resolved.
 */
#include "storage/locations.h"

#include "platform/data_roots.h"
#include "storage/file_names.h"
#include "vocabulary/product.h"

#include <filesystem>
#include <mutex>

namespace zent {
namespace {

struct FactoryDirOverride {
    std::mutex mutex;
    juce::File folder;
};

// Constructed at the first call, which C++ makes safe between threads, so it is ready even for a
// caller that runs during static initialisation.
FactoryDirOverride& factory_dir_override() {
    static FactoryDirOverride instance;
    return instance;
}

juce::File product_dir_in(const juce::File& root) {
    return root.getChildFile(MAKER_FOLDER_NAME).getChildFile(PRODUCT_NAME);
}

juce::File created(const juce::File& folder) {
    folder.createDirectory();
    return folder;
}

} // namespace

juce::File user_data_dir() {
    return product_dir_in(user_data_root());
}

juce::File user_patches_dir() {
    return created(user_data_dir().getChildFile(USER_PATCHES_FOLDER_NAME));
}

juce::File user_lane_sources_dir() {
    return created(user_data_dir().getChildFile(LANE_SOURCES_FOLDER_NAME));
}

juce::File user_sub_presets_file() {
    return user_data_dir().getChildFile(USER_SUB_PRESETS_FILE_NAME);
}

juce::File favourites_file() {
    return user_data_dir().getChildFile(FAVOURITES_FILE_NAME);
}

juce::File settings_file() {
    return user_data_dir().getChildFile(PRODUCT_NAME + ".settings");
}

juce::File refused_downloads_file() {
    return user_data_dir().getChildFile(REFUSED_DOWNLOADS_FILE_NAME);
}

juce::File packs_dir() {
    return user_data_dir().getChildFile(PACKS_FOLDER_NAME);
}

juce::File crash_reports_dir() {
    return user_data_dir().getChildFile(CRASH_REPORTS_FOLDER_NAME);
}

juce::File downloads_dir() {
    return user_home_root().getChildFile("Downloads");
}

juce::File factory_data_dir() {
    {
        auto& chosen = factory_dir_override();
        // Held while the folder is copied into the result, and released before the disk is looked
        // at below.
        const std::scoped_lock lock(chosen.mutex);
        if (chosen.folder != juce::File())
            return chosen.folder;
    }

    const auto installed = product_dir_in(shared_data_root());
    const auto bundled = bundle_resources_dir();
    // Reads as (installed exists or there is no bundle) ? installed : bundled. With neither, the
    // result is the installed path, which then does not exist.
    return installed.isDirectory() || bundled == juce::File() ? installed : bundled;
}

void set_factory_data_dir(const juce::File& folder) {
    auto& chosen = factory_dir_override();
    const std::scoped_lock lock(chosen.mutex);
    chosen.folder = folder;
}

juce::File factory_patches_dir() {
    return factory_data_dir().getChildFile("Factory Content").getChildFile("patches");
}

bool touches_factory_content(const juce::File& file) {
    const auto touches = [](const juce::File& a, const juce::File& factory) {
        // With the factory folder at /a/b, both /a/b/c and its parent /a touch it, while /a/x does
        // not.
        return a == factory || lies_below(a, factory) || lies_below(factory, a);
    };
    // Fetched once, so that both comparisons use the same folder even if another thread changes
    // the override meanwhile.
    const auto factory = factory_data_dir();
    return file != juce::File() && (touches(file, factory) || touches(without_links(file), without_links(factory)));
}

// Narrower than `touches_factory_content`: a parent of the factory folder gives false here.
bool lies_in_factory_content(const juce::File& folder) {
    const auto lies_in = [](const juce::File& a, const juce::File& factory) {
        return a == factory || lies_below(a, factory);
    };
    const auto factory = factory_data_dir();
    return folder != juce::File() &&
           (lies_in(folder, factory) || lies_in(without_links(folder), without_links(factory)));
}

// Resolves the part of the path that exists and keeps the rest, so it also works for a file not
// yet created. On an error the path comes back as it was.
juce::File without_links(const juce::File& file) {
    const auto utf8 = file.getFullPathName().toStdString();
    std::error_code error;
    const auto real = std::filesystem::weakly_canonical(std::u8string(utf8.begin(), utf8.end()), error).u8string();
    return error ? file : juce::File(juce::String::fromUTF8(reinterpret_cast<const char*>(real.c_str())));
}

juce::File factory_sub_presets_file() {
    return factory_data_dir().getChildFile(FACTORY_SUB_PRESETS_FILE_NAME);
}

juce::File init_patch_file() {
    return factory_data_dir().getChildFile("INIT" + PATCH_FILE_EXTENSION);
}

juce::File startup_patch_file() {
    return factory_data_dir().getChildFile("THE TARVO" + PATCH_FILE_EXTENSION);
}

juce::File manual_file() {
    return factory_data_dir().getChildFile(PRODUCT_NAME + " Manual.pdf");
}

} // namespace zent
