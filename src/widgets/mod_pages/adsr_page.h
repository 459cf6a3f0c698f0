#pragma once

#include "widgets/mod_pages/parts/source_page.h"
#include "widgets/sub_preset_menu.h"

namespace zent {

class AnalogADSRWidget;
class ModulationRegistry;

/// The page of the main envelope, and of every free one. Message thread.
class ModSrcMainAdsrWidget : public SourcePage {
public:
    ModSrcMainAdsrWidget(const Services& services, const juce::ValueTree& source_tree, ModulationRegistry& modulations);
    ~ModSrcMainAdsrWidget() override { unlink_all(); }

private:
    void update_time_labels();

    AnalogADSRWidget& display;
    SubPresetMenu presets;
};

/// For example "5.0ms", "20ms" or "1.20s".
juce::String format_time(float seconds);

} // namespace zent
