/*
 * Finds the table row for an effect's type and builds a page from it. The constructor depends on
 * its order: the hand-made widgets enter the kit first, the layout reader then works on it,
 * `sync_all` gets the tree and the registry, and only then are labels and switches linked. A type
 * without a row gets a plain label instead.
 */
#include "widgets/fx_page.h"

#include "params/param_registry.h"
#include "params/plugin_param.h"
#include "uikit/controls/svg_buttons.h"
#include "uikit/controls/text_label.h"
#include "uikit/layout/containers.h"
#include "uikit/layout/layout_reader.h"
#include "uikit/look/pictures.h"
#include "uikit/sliders/label_links.h"
#include "uikit/sliders/labeled_slider.h"
#include "uikit/ui_kit.h"
#include "uikit/ui_owner.h"
#include "widgets/sub_preset_menu.h"

namespace zent {
namespace {

struct FxPageDesc {
    const char* type; ///< Of the effect's tree, and the name of its sub-presets.
    const char* layout;
    const char* readout_slider = nullptr; ///< Its label shows the value during a drag.
    const char* readout_resting_text = nullptr;
};

// Rows with two entries leave the readout fields null, and their pages link no label to a slider.
constexpr FxPageDesc FX_PAGES[] = {
    {"SHIMMER", "shimmer_page", "pitch", "PITCH"}, {"REVERB", "reverb_page"}, {"PHASER", "phaser_page"},
    {"DELAY", "delay_page", "delay_time", "TIME"}, {"CLOUDS", "clouds_page"}, {"CHORUS", "chorus_page"},
};

class FxPage : public H_Layout {
public:
    FxPage(const Services& services, const FxPageDesc& desc, const juce::ValueTree& fx_tree)
        : H_Layout(services.owner), kit(desc.layout), presets(services, desc.type, kit) {
        kit.add(kit.name, this, false);
        const auto& power = kit.make<PowerButton>("is_on", owner);
        auto& burger = kit.make<SvgActionButton>("burger", owner, load_binary_svg("burger_menu_2_svg"));
        owner.layout_reader().add_kit(kit);
        kit.sync_all(fx_tree, services.param_registry);

        // The slider is not made here, so the link waits until the layout reader has had the kit.
        if (desc.readout_slider != nullptr)
            link_label_to_value_default(this, kit.get<LabeledSlider>(desc.readout_slider), desc.readout_resting_text);

        burger.observer._on_mouse_down.connect(this, [this, &burger] {
            // In JUCE a component also counts as disabled when its parent is. The menu thus stays
            // shut while the rack is off, as that disables the whole page.
            if (burger.isEnabled())
                presets.show(burger);
        });

        follow_switch(services.param_registry.get("fx_rack_on").get(), [this](bool on) { setEnabled(on); });
        // Unlike the rack's switch, the effect's own one only recolours the header here.
        follow_switch(power.get_param().get(), [this](bool on) {
            if (auto* header = kit.get<TextLabel>("fx_label"))
                header->set_text_colour(on ? "fx_label_on_clr" : "fx_label_off_clr");
        });
    }

    // The body runs before the members are destroyed, so the links go while the kit and the
    // presets that their callbacks use still exist.
    ~FxPage() override { unlink_all(); }

private:
    /// Shows the switch now, and after each change.
    void follow_switch(const PluginParam* param, const std::function<void(bool)>& show) {
        // Without a parameter nothing is linked, and the page keeps its present look.
        if (param == nullptr)
            return;

        // The callback holds a copy of `show`, since the reference may not outlive this call.
        param->value->_on_value01_changed.connect(this, [show](float value01) { show(value01 > 0.5f); });
        show(param->get_value01() > 0.5f);
    }

    // The kit must stay declared before the presets, which receive it in their constructor.
    UiKit kit;
    SubPresetMenu presets;
};

} // namespace

std::unique_ptr<juce::Component> create_fx_page(const Services& services, const juce::ValueTree& fx_tree) {
    const auto type = fx_tree.getType().toString();
    for (const auto& desc : FX_PAGES)
        if (type == desc.type)
            return std::make_unique<FxPage>(services, desc, fx_tree);
    return std::make_unique<TextLabel>(services.owner, type);
}

} // namespace zent
