/*
 * Ties one dial to the modulation that runs from a fixed source to whichever slider is selected. A
 * new selection, a modulation of this source added or removed, and the end of a drag lead to
 * refresh(), which works the binding out afresh from the registry. Moves of the dial reach
 * on_dial_moved(), which makes a missing modulation but leaves the binding to refresh().
 */
#include "uikit/sync/atv_syncer.h"

#include "modulation/modulation_registry.h"
#include "state/zent_undo_manager.h"
#include "uikit/sliders/atv_slider.h"
#include "uikit/sliders/labeled_slider.h"

namespace zent {

ATVSyncer::ATVSyncer(juce::String source, const SharedProperty<Selectable*>& selected_slider,
                     ModulationRegistry& modulations, ATVSlider& source_dial, ZentUndoManager* undo_manager)
    : source_id(std::move(source)), selected(selected_slider), registry(modulations), dial(source_dial),
      undo(undo_manager) {
    const auto refresh_for_own_source = [this](const juce::String& changed_source, const juce::String&) {
        if (changed_source == source_id)
            refresh();
    };
    registry._on_modulation_added.connect(this, refresh_for_own_source);
    registry._on_modulation_removed.connect(this, refresh_for_own_source);
    selected._on_change_trigger.connect(this, &ATVSyncer::refresh);
    dial._value._on_change.connect(this, &ATVSyncer::on_dial_moved);

    // A drag with the right button may have left an unbound dial away from 0.
    dial._on_drag_stop.connect(this, &ATVSyncer::refresh);
    refresh();
}

ATVSyncer::~ATVSyncer() {
    unlink_all();
}

juce::String ATVSyncer::destination_id() const {
    const auto* slider = dynamic_cast<const LabeledSlider*>(selected.get());
    return slider != nullptr ? slider->get_param_id() : juce::String();
}

void ATVSyncer::refresh() {
    const auto destination = destination_id();
    if (const auto modulation = destination.isEmpty() ? nullptr : registry.get_modulation(source_id, destination)) {
        dial.sync_with(modulation->depth, undo);
    } else {
        // Unbound before the reset, so that the 0 isn't written into the depth of the modulation
        // bound until now.
        dial.unbind();
        dial._value.set(0.0f);
    }
    dial._is_enabled.set(destination.isNotEmpty());
}

void ATVSyncer::on_dial_moved(float depth) {
    const auto destination = destination_id();
    // Depth 0 is what refresh() gives an unbound dial, so it must not make a modulation. A first
    // move to 0.3 adds one with depth 0.3; later moves stop at has_modulation().
    if (depth == 0.0f || destination.isEmpty() || is_right_button_down() ||
        registry.has_modulation(source_id, destination))
        return;

    registry.add_modulation(source_id, destination, depth);
    if (undo != nullptr)
        undo->begin_transaction("change mod depth");
}

} // namespace zent
