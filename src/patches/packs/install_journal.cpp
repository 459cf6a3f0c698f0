#include "patches/packs/install_journal.h"

#include "storage/whole_file.h"

namespace zent {
namespace {

juce::var file_var(const juce::File& file) {
    return file == juce::File() ? juce::String() : file.getFullPathName();
}

juce::File var_file(const juce::var& value) {
    const auto path = value.toString();
    return juce::File::isAbsolutePath(path) ? juce::File(path) : juce::File();
}

} // namespace

bool InstallJournal::write() const {
    juce::Array<juce::var> pack_list;
    for (const auto& pack : packs) {
        auto* object = new juce::DynamicObject();
        object->setProperty("target", file_var(pack.target));
        object->setProperty("build", file_var(pack.build));
        object->setProperty("old", file_var(pack.old));
        object->setProperty("existed", pack.existed);
        object->setProperty("registers", pack.registers);
        object->setProperty("installed_line", pack.installed_line);
        pack_list.add(juce::var(object));
    }
    auto* object = new juce::DynamicObject();
    object->setProperty("state", static_cast<int>(state));
    object->setProperty("kind", kind);
    object->setProperty("download", file_var(download));
    object->setProperty("aside", file_var(aside));
    object->setProperty("packs", pack_list);
    return write_text_file(file, juce::JSON::toString(juce::var(object))).wasOk();
}

std::optional<InstallJournal> InstallJournal::read(const juce::File& file) {
    juce::var root;
    if (juce::JSON::parse(file.loadFileAsString(), root).failed() || !root.isObject())
        return std::nullopt;
    const int state = root["state"];
    if (state < 0 || state > static_cast<int>(State::UNDOING) || !root["packs"].isArray())
        return std::nullopt;

    InstallJournal journal{
        file, static_cast<State>(state), root["kind"].toString(), var_file(root["download"]), var_file(root["aside"]),
        {}};
    for (const auto& pack : *root["packs"].getArray()) {
        journal.packs.push_back({var_file(pack["target"]), var_file(pack["build"]), var_file(pack["old"]),
                                 static_cast<bool>(pack["existed"]), static_cast<bool>(pack["registers"]),
                                 pack["installed_line"].toString()});
        if (journal.packs.back().target == juce::File() || journal.packs.back().build == juce::File())
            return std::nullopt;
    }
    if (journal.download == juce::File())
        return std::nullopt;
    return journal;
}

} // namespace zent
