#pragma once

#include <memory>
#include <vector>

#include "modulation/strip_state.h"

namespace zent {

class ModSrcProvider;
class ModSrcRegistry;
class ModSynth;

/// The modulation sources of the patch, in the user's order: the "mod_strip" part of the state. Message thread.
class ModStripState : public StripState {
public:
    static constexpr auto NO_SOURCE = "NOSRC";

    struct ISanitizer {
        virtual ~ISanitizer() = default;
        /// Repairs the strip's own tree, through `undo` unless that is null.
        virtual void sanitize(ModStripState& strip, juce::UndoManager* undo) = 0;
        /// Repairs a loaded tree before it enters the state.
        virtual void sanitize_tree(ModStripState& strip, juce::ValueTree tree) = 0;
    };

    ModStripState(std::shared_ptr<LockWithCounter> state_lock, ZentUndoManager* undo_manager,
                  std::shared_ptr<ModSrcRegistry> src_registry, std::shared_ptr<ModulationRegistry> mod_registry);

    /// Appends a source and returns its tree; an invalid one for an unknown type. Each edit is one undo step.
    juce::ValueTree add_mod_src(const juce::String& type);

    /// Takes the modulations from the source and to its parameters along.
    void remove_mod_src(const juce::ValueTree& source);
    void reorder_mod_src(int from, int to);

    /// Makes a live source in `provider` for each tree of the strip, and keeps the two in step until the provider shuts
    /// down. `synth` must last as long.
    void feed(ModSrcProvider& provider, const ModSynth& synth);

    void add_sanitizer(std::shared_ptr<ISanitizer> sanitizer) { sanitizers.push_back(std::move(sanitizer)); }

    /// Without undo.
    void run_sanitizers() { sanitize(nullptr); }

    const ModSrcRegistry& get_src_registry() const { return *src_registry; }

    /// Leaves out the sources of an unknown type, and the modulations from them; the others keep their order.
    bool read_tree(juce::ValueTree loaded) override;

    /// A refused or missing strip has left this one empty; the sanitizers repair it as part of the load's undo step.
    void complete_load() override;

    /// The object id of the selected source, or `NO_SOURCE`.
    SharedProperty<juce::String>& _selected_mod_src_uuid = selected_uuid;

private:
    void sanitize(juce::UndoManager* undo);

    std::shared_ptr<ModSrcRegistry> src_registry;
    std::vector<std::shared_ptr<ISanitizer>> sanitizers;
};

/// Puts a default main envelope at the front of a strip that has none, as no note sounds without one.
struct MainAdsrSanitizer : ModStripState::ISanitizer {
    void sanitize(ModStripState& strip, juce::UndoManager* undo) override;
    void sanitize_tree(ModStripState& strip, juce::ValueTree tree) override;
};

} // namespace zent
