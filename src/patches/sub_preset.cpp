/*
 * Keeps the presets of single pages in a JSON file and applies them to parameters.
 * `SubPresetStore` loads the whole file into `presets` through `reload`, which reading and adding
 * both call first, while `read_entry` and `make_entry` translate between a JSON array and a
 * `SubPreset`. Text that nests too deeply is turned away before the parser sees it.
 */
#include "patches/sub_preset.h"

#include "core/file_input.h"
#include "params/plugin_param.h"
#include "state/zent_undo_manager.h"
#include "storage/whole_file.h"

#include <algorithm>
#include <cmath>

namespace zent {
namespace {

constexpr int MAX_JSON_DEPTH = 64;
/// Some hundred thousand presets.
constexpr juce::int64 MAX_FILE_BYTES = 64 << 20;

/// The parser recurses once for each level, and would run out of stack.
bool nests_too_deeply(const juce::String& json) {
    // The limit itself is allowed: 64 open brackets pass, and the 65th ends the scan. Brackets
    // inside strings do not count.
    int depth = 0;
    juce::juce_wchar open_quote = 0;
    bool escaped = false;
    for (const auto character : json) {
        // The character after a backslash is passed over, so an escaped quote does not end the
        // string.
        if (std::exchange(escaped, false))
            continue;

        if (open_quote != 0) {
            escaped = character == '\\';
            if (character == open_quote)
                open_quote = 0;
        } else if (character == '"' || character == '\'') {
            open_quote = character;
        } else if (character == '[' || character == '{') {
            if (++depth > MAX_JSON_DEPTH)
                return true;
        } else if (character == ']' || character == '}') {
            --depth;
        }
    }
    return false;
}

SubPreset read_entry(const juce::Array<juce::var>& entry) {
    SubPreset preset{entry[0].toString(), entry[1].toString(), {}, {}};
    // An id without a value is dropped, which keeps both arrays the same length: of 5 elements,
    // the pair at 2 and 3 is read and the one at 4 is left.
    for (int i = 2; i + 1 < entry.size(); i += 2) {
        preset.ids.add(entry[i].toString());
        preset.values.add(static_cast<double>(entry[i + 1]));
    }
    return preset;
}

juce::var make_entry(const SubPreset& preset) {
    juce::Array<juce::var> entry{preset.page_name, preset.preset_name};
    for (int i = 0; i < preset.ids.size(); ++i)
        entry.add(preset.ids[i], preset.values[i]);
    return entry;
}

} // namespace

bool SubPreset::is_valid() const {
    return page_name.isNotEmpty() && preset_name.isNotEmpty() && !values.isEmpty() && values.size() == ids.size() &&
           !ids.contains({}) && std::ranges::none_of(values, [](double value) { return std::isnan(value); });
}

void SubPreset::apply(const juce::StringArray& page_ids, const ParamFinder& find_param,
                      ZentUndoManager& undo_manager) const {
    undo_manager.begin_transaction("Set from preset " + page_name + "::" + preset_name);

    // Ids that are not on the page are skipped. With the page a, b, c and the preset ids a, x,
    // this loop sets a, and the next one resets b and c.
    for (int i = 0; i < ids.size(); ++i)
        if (const auto param = page_ids.contains(ids[i]) ? find_param(ids[i]) : nullptr)
            param->set_value(static_cast<float>(values[i]));

    for (const auto& id : page_ids)
        if (const auto param = ids.contains(id) ? nullptr : find_param(id))
            param->reset_to_default();

    undo_manager.end_transaction();
}

juce::Result SubPresetStore::reload() {
    const auto read = read_file_text(file, MAX_FILE_BYTES);
    const auto text = read.value_or(juce::String());
    presets = nests_too_deeply(text) ? juce::var() : juce::JSON::parse(text);

    // A void result is a failure only if there was something to read. An empty or missing file
    // passes and leaves `presets` void.
    if (presets.isVoid() && (read ? text.isNotEmpty() : file.exists()))
        return juce::Result::fail("Can't read '" + file.getFullPathName() + "'");
    return juce::Result::ok();
}

juce::Array<SubPreset> SubPresetStore::get_presets(const juce::String& page_name) {
    // A failed reload leaves `presets` void, which holds no array, so the list comes out empty.
    reload();

    juce::Array<SubPreset> found;
    if (const auto* entries = presets.getArray())
        for (const auto& entry : *entries)
            if (entry.isArray() && entry.size() > 1 && entry[0].toString() == page_name)
                found.add(read_entry(*entry.getArray()));
    return found;
}

juce::Result SubPresetStore::add(const SubPreset& preset) {
    if (!preset.is_valid())
        return juce::Result::ok();
    // Stops before the write, which replaces the whole content: a file that could not be read
    // would otherwise lose its presets.
    if (const auto read = reload(); read.failed())
        return read;

    // This turns content that is no array into the first element of one.
    presets.append(make_entry(preset));

    if (file.getParentDirectory().createDirectory().failed() ||
        write_text_file(file, juce::JSON::toString(presets)).failed())
        return juce::Result::fail("Can't write '" + file.getFullPathName() + "'");
    return juce::Result::ok();
}

} // namespace zent
