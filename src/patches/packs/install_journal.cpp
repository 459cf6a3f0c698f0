/*
 * Turns an install's progress into a JSON file in its staging folder and back, so that a later
 * start can finish or undo it. Writing and reading must agree on the property names and on the
 * numbers that stand for the states. Reading checks only that the journal is complete enough to
 * act on; recovery then checks that its paths are places an install may touch. A separate note of
 * two plain lines repeats the download's paths, so they can still be found when the JSON is
 * refused.
 */
#include "patches/packs/install_journal.h"

#include "core/file_input.h"
#include "storage/whole_file.h"

namespace zent {
namespace {

/// The paths of some thousands of packs.
constexpr juce::int64 MAX_JOURNAL_BYTES = 16 << 20;

juce::var file_var(const juce::File& file) {
    return file == juce::File() ? juce::String() : file.getFullPathName();
}

// Missing, empty or relative text gives an empty file, since a relative path would otherwise
// depend on the working directory.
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
        // Left out rather than written as an empty list, so that reading can tell "not named" from
        // "nothing planned".
        if (pack.planned) {
            juce::Array<juce::var> planned;
            planned.ensureStorageAllocated(pack.planned->size());
            for (const auto& path : *pack.planned)
                planned.add(path);
            object->setProperty("planned", planned);
        }
        pack_list.add(juce::var(object));
    }
    auto* object = new juce::DynamicObject();
    // Stored by position, COMMITTED as 1, so reordering the states would change the meaning of
    // journals already on disk.
    object->setProperty("state", static_cast<int>(state));
    object->setProperty("kind", kind);
    object->setProperty("download", file_var(download));
    object->setProperty("aside", file_var(aside));
    object->setProperty("packs", pack_list);
    // Recovery takes this file's modification time as the moment of the last write: writing a
    // committed journal again before saves are carried over would make earlier saves look old.
    return write_text_file(file, juce::JSON::toString(juce::var(object))).wasOk();
}

std::optional<InstallJournal> InstallJournal::read(const juce::File& file) {
    juce::var root;
    const auto text = read_file_text(file, MAX_JOURNAL_BYTES);
    if (!text || juce::JSON::parse(*text, root).failed() || !root.isObject())
        return std::nullopt;
    const int state = root["state"];
    // UNDOING must stay the last state, as it is the upper bound here: 2 passes, 3 is refused.
    if (state < 0 || state > static_cast<int>(State::UNDOING) || !root["packs"].isArray())
        return std::nullopt;

    InstallJournal journal{
        file, static_cast<State>(state), root["kind"].toString(), var_file(root["download"]), var_file(root["aside"]),
        {}};
    for (const auto& pack : *root["packs"].getArray()) {
        journal.packs.push_back({var_file(pack["target"]), var_file(pack["build"]), var_file(pack["old"]),
                                 static_cast<bool>(pack["existed"]), static_cast<bool>(pack["registers"]),
                                 pack["installed_line"].toString()});
        if (const auto* planned = pack["planned"].getArray()) {
            auto& paths = journal.packs.back().planned.emplace();
            for (const auto& path : *planned)
                paths.add(path.toString());
        }
        // One incomplete pack refuses the whole journal, so that no install is finished or undone
        // in part.
        if (journal.packs.back().target == juce::File() || journal.packs.back().build == juce::File())
            return std::nullopt;
    }
    if (journal.download == juce::File())
        return std::nullopt;
    return journal;
}

bool write_download_note(const InstallJournal& journal) {
    return write_text_file(journal.file.getSiblingFile(DOWNLOAD_NOTE_NAME),
                           journal.download.getFullPathName() + "\n" + journal.aside.getFullPathName() + "\n")
        .wasOk();
}

std::pair<juce::File, juce::File> read_download_note(const juce::File& staging_folder) {
    const auto note = staging_folder.getChildFile(DOWNLOAD_NOTE_NAME);
    // Two paths; a larger file is none of ours.
    const auto text = read_file_text(note, 16 * 4096);
    if (!text)
        return {};
    const auto lines = juce::StringArray::fromLines(*text);
    // An index past the last line yields an empty string, so a note cut short gives empty files.
    const auto path = [&](int index) {
        return juce::File::isAbsolutePath(lines[index]) ? juce::File(lines[index]) : juce::File();
    };
    return {path(0), path(1)};
}

} // namespace zent
