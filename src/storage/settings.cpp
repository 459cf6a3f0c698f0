#include "storage/settings.h"

#include "core/file_input.h"
#include "core/log.h"
#include "storage/locations.h"

#include <algorithm>

namespace zent {
namespace {

constexpr auto FILE_TAG = "PROPERTIES";
constexpr auto VALUE_TAG = "VALUE";
constexpr auto NAME_ATTRIBUTE = "name";
constexpr auto VALUE_ATTRIBUTE = "val";

/// Five folder lists of a thousand long paths fit many times over.
constexpr juce::int64 MAX_PROPERTIES_FILE_BYTES = 64 << 20;

bool is_safe_to_parse(const juce::MemoryBlock& bytes) {
    // The parser recurses for each level of tags, and for an entity that names itself. It also hands on bytes that are
    // no UTF-8, and JUCE cannot take a path with those apart. Our files have one tag for each key.
    constexpr int MAX_TAGS = 500;
    const std::string text(bytes.begin(), bytes.end());
    return std::ranges::count(text, '<') <= MAX_TAGS &&
           juce::CharPointer_UTF8::isValidString(text.c_str(), static_cast<int>(text.size())) &&
           !juce::String::fromUTF8(text.c_str()).containsIgnoreCase("<!ENTITY");
}

std::unique_ptr<juce::XmlElement> properties_document(const juce::StringPairArray& values) {
    auto document = std::make_unique<juce::XmlElement>(FILE_TAG);
    for (int i = 0; i < values.size(); ++i) {
        auto* element = document->createNewChildElement(VALUE_TAG);
        element->setAttribute(NAME_ATTRIBUTE, values.getAllKeys()[i]);
        if (auto child = juce::parseXML(values.getAllValues()[i]))
            element->addChildElement(child.release());
        else
            element->setAttribute(VALUE_ATTRIBUTE, values.getAllValues()[i]);
    }
    return document;
}

} // namespace

SettingsFile::SettingsFile(juce::File settings_file, const juce::StringPairArray& values)
    : juce::PropertySet(values.getIgnoresCase()), file(std::move(settings_file)) {
    getAllProperties().addArray(values);
}

SettingsFile::~SettingsFile() {
    saveIfNeeded();
}

bool SettingsFile::reload() {
    const auto values = read_properties_file(file, getAllProperties().getIgnoresCase());
    if (!values)
        return false;
    const juce::ScopedLock lock(getLock());
    getAllProperties().addArray(*values);
    return true;
}

bool SettingsFile::save() {
    const juce::ScopedLock lock(getLock());
    if (file == juce::File() || file.isDirectory() || !file.getParentDirectory().createDirectory())
        return false;
    // Through a temporary file beside it, as JUCE writes its own.
    if (!properties_document(getAllProperties())->writeTo(file, {}))
        return false;
    needs_writing = false;
    return true;
}

bool SettingsFile::saveIfNeeded() {
    const juce::ScopedLock lock(getLock());
    return !needs_writing || save();
}

void SettingsFile::propertyChanged() {
    needs_writing = true;
    saveIfNeeded();
}

std::unique_ptr<SettingsFile> open_settings_file() {
    const auto file = settings_file();
    if (const auto values = read_properties_file(file, true))
        return std::make_unique<SettingsFile>(file, *values);

    LogFile::static_error("Settings will not be kept until this damaged file is deleted: " + file.getFullPathName());
    return std::make_unique<SettingsFile>(juce::File(), juce::StringPairArray(true));
}

bool is_apart_from_damaged_file(const SettingsFile& settings) {
    return settings.getFile() == juce::File();
}

bool can_keep_settings(const SettingsFile& settings) {
    // The file is written through a new one beside it, so it is the folder that must take a change.
    const auto file = settings.getFile();
    const auto folder = file.getParentDirectory();
    return !is_apart_from_damaged_file(settings) && !file.isDirectory() && folder.createDirectory().wasOk() &&
           folder.hasWriteAccess();
}

void reload_settings(SettingsFile& settings) {
    settings.reload();
}

std::optional<juce::StringPairArray> read_properties_file(const juce::File& file, bool ignore_case_of_keys) {
    juce::StringPairArray values(ignore_case_of_keys);
    const auto bytes = read_file_bytes(file, MAX_PROPERTIES_FILE_BYTES);
    if (!bytes)
        return file.exists() ? std::nullopt : std::optional(values);
    if (bytes->isEmpty())
        return values;
    if (!is_safe_to_parse(*bytes))
        return std::nullopt;

    // As JUCE reads a file: a byte-order mark, which some editors write, is not part of the text.
    const auto xml = juce::parseXMLIfTagMatches(
        juce::String::createStringFromData(bytes->getData(), static_cast<int>(bytes->getSize())), FILE_TAG);
    if (xml == nullptr)
        return std::nullopt;
    // As JUCE reads its own: a value that is XML is stored as a child.
    for (const auto* element : xml->getChildWithTagNameIterator(VALUE_TAG))
        if (const auto name = element->getStringAttribute(NAME_ATTRIBUTE); name.isNotEmpty())
            values.set(name, element->getFirstChildElement() != nullptr
                                 ? element->getFirstChildElement()->toString(
                                       juce::XmlElement::TextFormat().singleLine().withoutHeader())
                                 : element->getStringAttribute(VALUE_ATTRIBUTE));
    return values;
}

juce::String properties_file_text(const juce::StringPairArray& values) {
    return properties_document(values)->toString();
}

} // namespace zent
