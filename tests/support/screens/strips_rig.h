#pragma once

#include "effects/fx_registry.h"
#include "effects/fx_strip_state.h"
#include "modulation/mod_src_registry.h"
#include "modulation/mod_strip_state.h"
#include "support/lanes/lane_sources.h"
#include "support/screens/editor_rig.h"
#include "uikit/layout/tabbed_layout.h"
#include "widgets/strips/fx_widget.h"
#include "widgets/strips/mod_src_widget.h"
#include "widgets/strips/strip_widget.h"

namespace zent {

/// The editor, with the ways to the items and pages of its two strips.
struct StripsRig : EditorRig {
    using EditorRig::EditorRig;

    StripWidget& mod_strip() { return find<StripWidget>("mod_strip"); }
    StripWidget& fx_strip() { return find<StripWidget>("fx_strip"); }
    ModSrcWidget& mod_item(int index) { return *mod_strip().get_items<ModSrcWidget>().at(static_cast<size_t>(index)); }
    FxWidget& fx_item(int index) { return *fx_strip().get_items<FxWidget>().at(static_cast<size_t>(index)); }
    TextLabel& fx_name(int index) { return find<TextLabel>("fx_name", &fx_item(index)); }

    /// The pages that are in front. Null if there is none.
    juce::Component* mod_page() { return find<TabbedLayout>("tab_mod").getCurrentContentComponent(); }
    juce::Component* fx_page() { return find<TabbedLayout>("fx_edit_pages").getCurrentContentComponent(); }

    /// 15 sources and 6 effects, with every type of both among them.
    void fill_strips() {
        for (const auto& type : model.mod_src_registry->get_types())
            if (type != "MAIN_ADSR")
                model.mod_strip->add_mod_src(type);
        for (const auto* type : {"LFO", "STEPS"})
            model.mod_strip->add_mod_src(type);
        for (const auto& type : model.fx_registry->get_types())
            model.fx_strip->add_fx(type);
    }

    /// Gives the first lane a recording, so that notes sound.
    void load_noise() {
        const auto with_noise = snapshot();
        put_lane_src(with_noise, 0, make_stereo_lane_src(24000));
        load(with_noise);
        if (!pump_until([this] { return model.count_lane_jobs() == 0; }))
            throw std::runtime_error("the lanes did not load");
        pump_messages();
    }
};

} // namespace zent
