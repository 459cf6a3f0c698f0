#pragma once

#include "widgets/mod_pages/parts/rate_controls.h"

#include <optional>

namespace zent {

class ModSrcSteps;
class ModulationRegistry;

/// The page of a step sequencer. Message thread.
class ModSrcStepsGizmo : public SourcePage {
public:
    /// `source` is the running source of that tree.
    ModSrcStepsGizmo(const Services& services, const juce::ValueTree& source_tree, ModulationRegistry& modulations,
                     std::shared_ptr<const ModSrcSteps> source);
    ~ModSrcStepsGizmo() override { unlink_all(); }

private:
    std::optional<RateControls> rate_controls;
};

} // namespace zent
