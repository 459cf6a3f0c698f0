#pragma once

#include "core/value_tree_signals.h"
#include "widgets/mod_pages/parts/rate_controls.h"

#include <optional>

// The pages of the sources whose value passes through a mapping curve. Message thread.

namespace zent {

class ModulationRegistry;
class TextLabel;

class ModSrcKeytrackWidget : public SourcePage {
public:
    ModSrcKeytrackWidget(const Services& services, const juce::ValueTree& source_tree);
};

/// For every source that follows MIDI. The title of a "CC" source is the menu of its controller.
class ModSrcMidiWidget : public SourcePage {
public:
    ModSrcMidiWidget(const Services& services, const juce::ValueTree& source_tree, ModulationRegistry& modulations);
    ~ModSrcMidiWidget() override { unlink_all(); }

private:
    void connect_cc_controls(TextLabel& title);
    void show_cc_menu();
    void set_cc_number(int number);

    ValueTreeSignals tree_signals;
};

class ModSrcRandomGizmo : public SourcePage {
public:
    ModSrcRandomGizmo(const Services& services, const juce::ValueTree& source_tree, ModulationRegistry& modulations);
    ~ModSrcRandomGizmo() override { unlink_all(); }

private:
    const std::shared_ptr<PluginParam> pulsed, bipolar;
    std::optional<RateControls> rate_controls;
};

} // namespace zent
