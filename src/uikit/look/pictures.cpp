/*
 * Finds embedded resources by name and decodes them into JUCE images or drawings. The free image
 * loader goes through a temporary ResourceImage and so decodes on every call, while a
 * ResourceImage that is kept skips a name it already holds.
 */
#include "uikit/look/pictures.h"

#include "core/log.h"
#include "core/resources.h"

namespace zent {

void ResourceImage::load(const juce::String& resource_name) {
    if (resource_name == name)
        return;

    const auto bytes = find_resource(resource_name.toRawUTF8());
    if (bytes.empty()) {
        LogFile::static_error("Can't access binary image '" + resource_name + "'");
        return;
    }
    image = juce::ImageFileFormat::loadFrom(bytes.data(), bytes.size());
    // The name is stored even if decoding gave a null image, so such data is not decoded again. A
    // missing resource returns earlier and is looked up and logged on each try.
    name = resource_name;
}

juce::Image load_binary_image(const juce::String& resource_name) {
    ResourceImage resource;
    resource.load(resource_name);
    return resource.image;
}

std::shared_ptr<juce::Drawable> load_binary_svg(const juce::String& resource_name) {
    const auto bytes = find_resource(resource_name.toRawUTF8());
    if (bytes.empty()) {
        LogFile::static_error("Can't access binary svg '" + resource_name + "'");
        return nullptr;
    }
    // JUCE detects the format itself, so bitmap data also yields a drawable.
    return juce::Drawable::createFromImageData(bytes.data(), bytes.size());
}

} // namespace zent
