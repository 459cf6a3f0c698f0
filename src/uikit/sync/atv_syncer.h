#pragma once

#include "uikit/selection.h"

#include <memory>

namespace zent {

class ATVSlider;
class ModulationRegistry;
class ZentUndoManager;

/// Makes a source's dial the depth of the modulation from that source to the selected slider. Turning the dial makes
/// the modulation if there is none; with no slider selected the dial is disabled. Message thread.
class ATVSyncer : public Receiver {
public:
    /// `selected_slider` is the selection of the group `SLIDER_GROUP`. Hand the syncer to the dial's `binder`. The
    /// registry must outlive it; `undo` may be null.
    ATVSyncer(juce::String source_id, const SharedProperty<Selectable*>& selected_slider, ModulationRegistry& registry,
              ATVSlider& dial, ZentUndoManager* undo);
    ~ATVSyncer() override;

    /// Binds or releases the dial for the selection and the modulations as they are now.
    void refresh();

private:
    /// Empty if no slider is selected, or the selected one is unbound.
    juce::String destination_id() const;

    void on_dial_moved(float depth);

    const juce::String source_id;
    SharedProperty<Selectable*> selected;
    ModulationRegistry& registry;
    ATVSlider& dial;
    ZentUndoManager* const undo;
};

} // namespace zent
