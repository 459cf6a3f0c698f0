#include "widgets/mod_pages/steps_page.h"

#include "uikit/sliders/labeled_slider.h"
#include "widgets/mod_pages/editors/step_seq_widgets.h"
#include "widgets/mod_pages/parts/destination_list.h"

namespace zent {

ModSrcStepsGizmo::ModSrcStepsGizmo(const Services& page_services, const juce::ValueTree& source_tree,
                                   ModulationRegistry& modulations, std::shared_ptr<const ModSrcSteps> source)
    : SourcePage(page_services, "steps_page", source_tree) {
    auto& steps = kit.make<StepSeqWidget>("step_seq", services, tree);
    kit.make<StepSeqRange>("range", services, steps);
    kit.make<StepStateWid>("step_state", owner, steps, std::move(source));
    kit.make<DestinationList>("dests", *this, modulations);
    build_layout();
    rate_controls.emplace(*this);

    // Only a slider can be selected as the destination of a modulation, so each step has one that is never seen.
    if (auto* hidden = kit.get<juce::Component>("hidden"))
        hidden->setVisible(false);
    std::vector<LabeledSlider*> sliders;
    for (int step = 0; step < NUM_STEP_PARAMS; ++step)
        sliders.push_back(kit.get<LabeledSlider>("slider_" + juce::String(step)));
    steps.set_step_sliders(std::move(sliders));
}

} // namespace zent
