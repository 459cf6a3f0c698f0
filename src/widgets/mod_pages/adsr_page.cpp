/*
 * Builds the page of an envelope and keeps its three time labels in step with the display. The
 * widgets made here have to be in the kit before `build_layout` runs. One class serves the main
 * envelope and the others: the tree's type decides on the title and on the text given to the
 * destination list.
 */
#include "widgets/mod_pages/adsr_page.h"

#include "uikit/controls/svg_buttons.h"
#include "uikit/controls/text_label.h"
#include "uikit/look/pictures.h"
#include "vocabulary/state_ids.h"
#include "widgets/mod_pages/editors/analog_adsr_widget.h"
#include "widgets/mod_pages/parts/destination_list.h"

namespace zent {

ModSrcMainAdsrWidget::ModSrcMainAdsrWidget(const Services& page_services, const juce::ValueTree& source_tree,
                                           ModulationRegistry& modulations)
    : SourcePage(page_services, "main_adsr_page", source_tree),
      display(kit.make<AnalogADSRWidget>("adsr_display", services, tree)), presets(services, "ADSR", kit) {
    const bool is_main = tree.hasType(ids::MAIN_ADSR);
    kit.make<DestinationList>("dests", *this, modulations, is_main ? "VOICE GAIN" : "");
    auto& burger = kit.make<SvgActionButton>("burger", owner, load_binary_svg("burger_menu_2_svg"));
    build_layout();

    // The title is not made here, so it is looked up after the layout is built, and may be absent.
    if (auto* title = kit.get<TextLabel>("title"); title != nullptr && is_main)
        title->set_text("MAIN ADSR");

    burger.observer._on_mouse_down.connect(this, [this, &burger] { presets.show(burger); });
    display._on_shape_changed.connect(this, &ModSrcMainAdsrWidget::update_time_labels);
    // The signal reports later changes only, so the first texts are set by hand.
    update_time_labels();
}

void ModSrcMainAdsrWidget::update_time_labels() {
    const auto show = [this](const char* label_id, const PluginParam& time) {
        // The labels are optional, and show the time as set, without modulation.
        if (auto* label = kit.get<TextLabel>(label_id))
            label->set_text(format_time(time.get_unmodulated_value()));
    };
    show("a_time", *display.attack_s);
    show("d_time", *display.decay_s);
    show("r_time", *display.release_s);
}

juce::String format_time(float seconds) {
    // In single precision: as doubles, 0.01f and 0.1f lie on the wrong side of their limits.
    const float ms = seconds * 1000.0f;
    // Thus 0.0052 becomes "5.2ms" and 0.25 becomes "0.25s". In the middle range the cast cuts off
    // the fraction, so 0.0456 becomes "45ms".
    if (seconds < 0.01f)
        return juce::String(ms, 1) + "ms";
    if (seconds <= 0.1f)
        return juce::String(static_cast<int>(ms)) + "ms";
    return juce::String(seconds, 2) + "s";
}

} // namespace zent
