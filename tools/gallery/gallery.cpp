/*
 * Builds the widgets, places them by a layout text, gives them values and puts them into the
 * states that their ids ask for. The ids hold it together: a widget made here must bear the id
 * that the text uses, and values and states are set by looking the same ids up. The constructor
 * makes, reads, binds and scales in that order, and each later change of scale lays out and sets
 * the states again.
 */
#include "gallery.h"

#include "exhibits.h"
#include "gallery_text.h"

#include "params/dyn_params.h"
#include "params/plugin_param.h"
#include "uikit/controls/image_action_button.h"
#include "uikit/controls/remove_action_button.h"
#include "uikit/controls/simple_list_box.h"
#include "uikit/controls/svg_buttons.h"
#include "uikit/controls/tool_tip_widget.h"
#include "uikit/layout/file_drop_layout.h"
#include "uikit/look/pictures.h"
#include "uikit/sliders/atv_slider.h"
#include "uikit/sliders/labeled_slider.h"
#include "vocabulary/settings_keys.h"

namespace zent {

namespace {

struct SteadySource : IModValueSource {
    float global_value() const override { return 0.2f; }
    float value_for_voice(int) const override { return global_value(); }
};

/// A parameter of its own, so that no processor is needed.
std::shared_ptr<PluginParam> make_param(const juce::String& id) {
    return std::make_shared<PluginParam>(make_dyn_param_node(id), nullptr, 1);
}

void modulate(PluginParam& param) {
    // This parameter lives only for the one statement. The copy of its value goes on to the
    // computer, as the depth for the steady 0.2.
    const auto full_depth = make_param("lane_on_0")->value;
    const auto computer = std::make_shared<ModValueOffsetComputer>();
    computer->add(std::make_shared<SteadySource>(), full_depth);
    param.offsets.set_computer(computer);
    param.offsets.update_global_offset();
}

} // namespace

Gallery::Gallery(bool use_open_gl) {
    properties.setValue(DISABLE_OPEN_GL, !use_open_gl);
    make_widgets();
    reader.parse(gallery_text());
    reader.add_kit(kit);
    bind_widgets();
    set_scale(1.0f);
}

void Gallery::set_scale(float scale) {
    look_and_feel->popup_font_height = 20.0f * scale;
    root().setSize(juce::roundToInt(1120 * scale), juce::roundToInt(800 * scale));
    root().update_layout();
    root().setVisible(true);
    show_states();
}

void Gallery::make_widgets() {
    kit.make<OGL_Layout>(kit.name, *this);
    for (const juce::String id : {"tarvo_logo", "tarvo_logo_hover", "tarvo_logo_down", "zent_logo"}) {
        // Cuts "tarvo_logo_hover" down to "tarvo_logo", so the three tarvo buttons share one
        // picture and differ only by the state that show_states gives them.
        const auto image = load_binary_image(id.upToFirstOccurrenceOf("logo", true, false) + "_png");
        kit.make<ImageActionButton>(id, *this, image, 0.8f, 0.9f, 1.0f);
    }

    for (const auto& state : BUTTON_STATES) {
        kit.make<RemoveActionButton>("remove" + state, *this);
        kit.make<SvgToggleButton>("star" + state, *this, load_binary_svg("fav_on_svg"), load_binary_svg("fav_off_svg"));
        // The id holds the symbol's number, not its name, because show_states looks for "_on"
        // anywhere in an id: a "symbol_fav_on_off" would be switched on. Symbol 3 in the hover row
        // is "symbol_3_hover" and shows "next_svg".
        for (int index = 0; index < SYMBOLS.size(); ++index)
            kit.make<SvgToggleButton>("symbol_" + juce::String(index) + state, *this,
                                      load_binary_svg(SYMBOLS[index] + "_svg"));
    }

    kit.make<FileDropLayout<H_Layout>>("zone", *this);
    kit.make<FileDropLayout<V_Layout>>("zone_hover", *this).file_interest = [](auto&) { return true; };
    kit.make<EditingExhibit>("editing", *this);
    kit.make<MenuExhibit>("menu", *this);
    kit.make<AlertExhibit>("alert", *this);
    kit.make<ToolTipWidget>("tooltips", *this, settings());

    auto& list = kit.make<SimpleListBox>("list", *this);
    list.set_items({"list row", "highlighted row", "row with its own colour"});
    list.set_highlighted_row(1);
    list.set_row_colour(2, NamedColour("dialog_green").get());
}

void Gallery::bind_widgets() {
    // Each widget gets a parameter object of its own, even where ids repeat, as for the three
    // sliders on "master_gain". Widgets without an id to sync to, such as "unbound", are passed
    // over.
    for (auto* widget : kit.find_all<Syncable>())
        if (widget->sync_to_id.isNotEmpty())
            widget->sync_to(make_param(widget->sync_to_id), nullptr);

    for (const auto* id : {"bipolar", "pictured", "lying", "lying_disabled", "unbound"}) {
        auto& slider = kit.get<LabeledSlider>(id)->slider;
        // 0.7 is a share of the slider's length, not a value: on an even range from -1 to 1 it
        // would mean 0.4. The notification is synchronous, so listeners have run before modulate
        // is called below.
        slider.setValue(slider.proportionOfLengthToValue(0.7), juce::sendNotificationSync);
    }
    for (const auto* id : {"pictured", "lying"})
        modulate(*kit.get<LabeledSlider>(id)->get_param());

    kit.get<ATVSlider>("dial_plus")->_value.set(0.5f);
    kit.get<ATVSlider>("dial_minus")->_value.set(-0.8f);
    add_to_selection_group("boxes", kit.find("box_selected"));
}

void Gallery::show_states() {
    kit.get<ATVSlider>("dial_disabled")->_is_enabled.set(false);
    kit.get<FileDropLayout<V_Layout>>("zone_hover")->fileDragEnter({}, 0, 0);

    for (auto* component : kit.find_all<juce::Component>()) {
        const auto id = component->getName();
        component->setEnabled(!id.endsWith("_disabled"));
        if (id.endsWith("_selected"))
            kit.get<Selectable>(id)->select();

        // "star_on_down" is toggled on and held down, while "star_disabled" is off and in the
        // normal state. The state is set after setEnabled, since JUCE works a button's state out
        // anew when its enablement changes. The toggle sends no notification, so no listener takes
        // it for a click.
        if (auto* button = dynamic_cast<juce::Button*>(component)) {
            button->setToggleState(id.contains("_on"), juce::dontSendNotification);
            button->setState(id.endsWith("_hover")  ? juce::Button::buttonOver
                             : id.endsWith("_down") ? juce::Button::buttonDown
                                                    : juce::Button::buttonNormal);
        }
    }
}

} // namespace zent
