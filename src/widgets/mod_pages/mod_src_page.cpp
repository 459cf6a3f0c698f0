#include "widgets/mod_pages/mod_src_page.h"

#include "core/tree_helpers.h"
#include "modulation/mod_src_provider.h"
#include "modulation/sources/steps_source.h"
#include "processor/tarvo_model.h"
#include "uikit/controls/text_label.h"
#include "vocabulary/state_ids.h"
#include "widgets/mod_pages/adsr_page.h"
#include "widgets/mod_pages/curve_pages.h"
#include "widgets/mod_pages/lfo_page.h"
#include "widgets/mod_pages/steps_page.h"

namespace zent {

std::unique_ptr<juce::Component> create_mod_src_page(const Services& services, TarvoModel& model,
                                                     const juce::ValueTree& source_tree) {
    const auto type = source_tree.getType();
    auto& modulations = *model.mod_registry;

    if (type == ids::MAIN_ADSR || type == ids::ADSR)
        return std::make_unique<ModSrcMainAdsrWidget>(services, source_tree, modulations);
    if (type == ids::LFO)
        return std::make_unique<ModSrcLFOWidget>(services, source_tree, modulations, model.get_lane_access());
    if (type == ids::RANDOM)
        return std::make_unique<ModSrcRandomGizmo>(services, source_tree, modulations);
    if (type == ids::KEYTRACK)
        return std::make_unique<ModSrcKeytrackWidget>(services, source_tree);

    if (type == ids::STEPS) {
        const auto running = model.mod_src_provider->find_mod_src(get_object_id(source_tree));
        if (auto steps = std::dynamic_pointer_cast<ModSrcSteps>(running))
            return std::make_unique<ModSrcStepsGizmo>(services, source_tree, modulations, std::move(steps));
    }

    for (const auto& midi_type :
         {ids::PRESSURE, ids::GLIDE, ids::LIFT, ids::SLIDE, ids::PB_WHEEL, ids::STRIKE, ids::CC})
        if (type == midi_type)
            return std::make_unique<ModSrcMidiWidget>(services, source_tree, modulations);

    return std::make_unique<TextLabel>(services.owner, type.toString());
}

} // namespace zent
