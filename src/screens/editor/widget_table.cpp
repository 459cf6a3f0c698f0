/*
 * Fills the main kit from the editor's constructor, before start_layout() hands that kit to the
 * layout reader. The lambdas hold what logos, buttons, toggles and links have in common, so that
 * their entries name little more than an id and pictures. Several displays are built on data of
 * the model or the processor, which therefore have to exist before an editor opens. An id has to
 * match the layout text and the code that looks the widget up, and so does the type in such a
 * lookup.
 */
#include "params/lane_params.h"
#include "processor/tarvo_model.h"
#include "processor/tarvo_processor.h"
#include "screens/editor/lane_widget_ids.h"
#include "screens/editor/tarvo_ui.h"
#include "synth/tarvo_synth.h"
#include "uikit/controls/image_action_button.h"
#include "uikit/controls/svg_buttons.h"
#include "uikit/controls/text_buttons.h"
#include "uikit/controls/tool_tip_widget.h"
#include "uikit/layout/file_drop_layout.h"
#include "uikit/layout/tabbed_layout.h"
#include "uikit/look/pictures.h"
#include "uikit/opengl/ogl_layout.h"
#include "vocabulary/product.h"
#include "widgets/displays/activation_display.h"
#include "widgets/displays/grain_display.h"
#include "widgets/displays/level_display.h"
#include "widgets/displays/loop_pos_bar.h"
#include "widgets/displays/mini_act_widget.h"
#include "widgets/displays/mpe_widget.h"
#include "widgets/displays/timbre_dot.h"
#include "widgets/displays/timbre_flower.h"
#include "widgets/displays/user_message_widget.h"
#include "widgets/displays/wave_display.h"
#include "widgets/side_bar/side_bar.h"
#include "widgets/strips/mod_src_value_widget.h"
#include "widgets/strips/strip_widget.h"

namespace zent {

/// The widgets that the layout text places but cannot make, under the ids by which it names them.
void TarvoUi::create_widgets() {
    using DropRow = FileDropLayout<H_Layout>;
    using DropColumn = FileDropLayout<V_Layout>;

    constexpr int MOD_STRIP_SLOTS = 15;
    constexpr int FX_STRIP_SLOTS = 6;

    UiOwner& ui = *this;
    const auto logo = [&](const char* name, const char* image) {
        kit.make<ImageActionButton>(name, ui, load_binary_image(image), 0.8f, 0.9f, 1.0f);
    };
    const auto button = [&](const char* name, const char* svg) {
        kit.make<SvgActionButton>(name, ui, load_binary_svg(svg));
    };
    const auto toggle = [&](const char* name, const char* on_svg, const char* off_svg) {
        kit.make<SvgToggleButton>(name, ui, load_binary_svg(on_svg), load_binary_svg(off_svg));
    };
    // The picture is loaded once, when the lambda is made, and serves all the links. The prefix is
    // added here: link("ref_pitch") makes "link_ref_pitch".
    const auto link = [&, symbol = load_binary_svg("link_svg")](const juce::String& name) {
        kit.make<SvgToggleButton>("link_" + name, ui, symbol);
    };

    // This registers a maker, not a widget: nothing is made yet, and each call returns a new
    // widget that the caller owns.
    layout_reader().set_maker("ModSrcValue",
                              [](UiOwner& parent) { return std::make_unique<ModSrcValueWidget>(parent); });

    // The editor joins its own kit as a widget, as a dialog does in its constructor. It exists
    // already, so it is added and not made.
    kit.add(MAIN_KIT_NAME, this, false);
    // Resizing, the background and the overlays all look for the root under this id. Without it,
    // resized() would lay out nothing and cover_editor() would show nothing.
    kit.make<OGL_Layout>("ogl_master", ui);
    kit.make<TextActionButton>("undo", ui, "UNDO");
    kit.make<TextActionButton>("redo", ui, "REDO");
    kit.make<TextActionButton>("init", ui, "INIT");
    logo("zent_logo", "zent_logo_png");
    kit.make<StripWidget>("mod_strip", ui, MOD_STRIP_SLOTS);
    kit.make<V_Layout>("tab_fx", ui);
    kit.make<DropColumn>("tab_env", ui);
    kit.make<DropRow>("tab_timbre", ui);
    kit.make<TabbedLayout>("tab_mod", ui);
    // update_slider_name() asks for a TextLabel under this id, so changing either one here would
    // leave the name unwritten.
    kit.make<TextLabel>("crt_slider_name", ui);
    button("patch_burger", "burger_menu_2_svg");
    button("patch_prev", "back_svg");
    button("patch_next", "next_svg");
    kit.make<LevelDisplay>("level_meter_L", ui, model.output_stage.peak_left);
    kit.make<LevelDisplay>("level_meter_R", ui, model.output_stage.peak_right);
    kit.make<UserMessageWidget>("user_message", ui);
    kit.make<ToolTipWidget>("tooltips", ui, settings());
    logo("tarvo_logo", "tarvo_logo_png");
    // Made before the wave display, which takes a reference to it.
    auto& grain_display = kit.make<GrainDisplay>("grain_display", ui, model.synth->grain_positions);
    kit.make<WaveDisplay>("wave_display", ui, grain_display);
    kit.make<ActivationDisplay>("act_editor", ui);
    kit.make<DropRow>("wd_layout", ui);
    kit.make<DropRow>("timbres", ui);
    kit.make<DropRow>("envelopes", ui);
    kit.make<DropRow>("patch_layout", ui);
    // These ids come from lane_on_id() and not from the functions for the other widgets of a lane.
    for (int lane = 0; lane < NUM_LANES; ++lane)
        kit.make<PowerButton>(lane_on_id(lane), ui);
    // The cache is dereferenced here, so the model must have made it by now.
    kit.make<SideBar>("sidebar", ui, *model.patch_display_cache, model.resolver);
    button("search_symb", "search_svg");
    // Lane 2 gets "timbre_2" and "env_2" here, and its zones "timbre_drop_2" and "env_drop_2"
    // further down. The number is also passed to the widget, as the id is only the kit's name for
    // it.
    for (int lane = 0; lane < NUM_LANES; ++lane) {
        kit.make<TimbreDot>(timbre_dot_id(lane), ui, lane);
        kit.make<MiniActWidget>(env_thumbnail_id(lane), ui, lane);
    }
    kit.make<MPEWidget>("mpe_display", ui, processor.note_table);

    kit.make<StripWidget>("fx_strip", ui, FX_STRIP_SLOTS);
    kit.make<TabbedLayout>("fx_edit_pages", ui);
    kit.make<TimbreFlower>("timbre_flower", ui);
    link("ref_pitch");
    for (int lane = 0; lane < NUM_LANES; ++lane) {
        kit.make<DropRow>(env_drop_id(lane), ui);
        kit.make<DropRow>(timbre_drop_id(lane), ui);
    }
    kit.make<DropRow>("sidebar_layout", ui);
    link("homogenization");
    kit.make<LoopPosBar>("loop_pos_bar", ui);
    button("grain_burger", "burger_menu_2_svg");
    toggle("fav_icon", "fav_on_svg", "fav_off_svg");
    toggle("fav_search_fil", "fav_on_svg", "fav_off_svg");
    kit.make<PowerButton>("cosmo_on", ui);
    kit.make<PowerButton>("fx_rack_on", ui);
    kit.make<DropColumn>("main_rows", ui);
    // The picture for on comes first, so a closed lock stands for a toggle that is on.
    toggle("lock_timbres", "lock_close_svg", "lock_open_svg");
    toggle("lock_envs", "lock_close_svg", "lock_open_svg");
    // A name added to lane_setting_names() gets its link button here without another entry, but
    // the layout text still has to place it.
    for (const auto& setting : lane_setting_names())
        link(setting);
}

} // namespace zent
