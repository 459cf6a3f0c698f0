#pragma once

#include "core/value_tree_signals.h"
#include "patches/drag_readers.h"
#include "widgets/mod_pages/parts/rate_controls.h"

#include <optional>

namespace zent {

class ActivationDisplay;
class ModulationRegistry;

/// The page of an LFO. Its wave can be drawn, flipped, chosen from a menu, or taken from a dropped envelope.
/// Message thread.
class ModSrcLFOWidget : public SourcePage {
public:
    ModSrcLFOWidget(const Services& services, const juce::ValueTree& source_tree, ModulationRegistry& modulations,
                    const LaneAccess& lanes);
    ~ModSrcLFOWidget() override { unlink_all(); }

private:
    /// The points that the source plays, from -1 to 1. Empty while the tree has no table.
    juce::Array<float> read_table() const;
    void store_table(const juce::String& undo_name, const juce::var& table);

    void refresh_table();
    void flip_table();
    void flop_table();
    void show_shape_menu(juce::Component& button);
    void take_envelope(const juce::var& payload);

    const LaneAccess lanes;
    const std::shared_ptr<PluginParam> bipolar;
    ActivationDisplay& display;
    ValueTreeSignals tree_signals;
    std::optional<RateControls> rate_controls;
};

} // namespace zent
