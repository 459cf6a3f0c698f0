#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

namespace zent {

class ZentUndoManager;
struct PluginParam;

/// Named values for the controls of one page, kept apart from patches. It addresses controls, not parameters, so it
/// acts on whatever they are bound to at the time.
struct SubPreset {
    /// The parameter behind a control's id, or null.
    using ParamFinder = std::function<std::shared_ptr<PluginParam>(const juce::String&)>;

    juce::String page_name;
    juce::String preset_name;
    juce::StringArray ids;
    juce::Array<double> values; ///< One for each id, in the parameter's own unit.

    /// An invalid one is neither listed nor written.
    bool is_valid() const;

    /// Sets the controls of the page in one undo step; those that it omits go to their defaults. Message thread.
    void apply(const juce::StringArray& page_ids, const ParamFinder& find_param, ZentUndoManager& undo_manager) const;
};

/// One library file: a JSON array of entries `[page, name, id, value, id, value, ...]`. Instances share the files, so
/// every operation reads the file anew.
class SubPresetStore {
public:
    explicit SubPresetStore(juce::File library_file) : file(std::move(library_file)) {}

    /// Fails for a file that has content, but cannot be read or parsed. A missing file is an empty library.
    juce::Result reload();

    /// The page's entries in the order of the file, the invalid ones too.
    juce::Array<SubPreset> get_presets(const juce::String& page_name);

    /// Appends an entry, also under a name that is taken, and ignores an invalid one. A failure leaves the file as it
    /// was, and its text is for the user.
    [[nodiscard]] juce::Result add(const SubPreset& preset);

    const juce::File file;

private:
    juce::var presets;
};

} // namespace zent
