/*
 * Puts together the layout text that the gallery's reader parses: a fixed top, one row of buttons
 * for each state, and a fixed bottom. The parts are joined as plain text, so their indentation has
 * to agree, for it alone shows what lies inside what. Some lines give a type and an id, others
 * only the id of a widget that the gallery has made beforehand, and such ids must be spelt alike
 * in both places.
 */
#include "gallery_text.h"

namespace zent {

namespace {

// The SET lines name groups of attributes that later lines take up by the name alone, such as
// CAPTION or UPRIGHT. The id "gallery" must equal the name of the gallery's kit, under which the
// root is made and looked up. The last VL is left open for the rows of buttons, which are indented
// one step deeper.
constexpr auto TOP = R"(
SET CAPTION text_h=0.45 h_just=-1
SET CELL A=0.08 text_h=0.6
SET UPRIGHT style="bar" label_h=0.14 text_h=0.7 bar_margin_w=0.3 bar_margin_h=0.06 S=0.05
SET LYING style="bar" label_h=0.5 text_h=0.8 bar_margin_w=0.05 bar_margin_h=0.15
SET PICTURED style="tarvo" label_h=0.14 text_h=0.7 bar_margin_w=0.2 bar_margin_h=0.06 S=0.05 non_bar_clr="shade2" &&
    file_a="tarvo_logo_png" SX_a0=0.2 SX_a1=0.2 SY_a0=0.2 SY_a1=0.2 &&
    TX_a0=-2.32 TX_a1=-2.32 TY_a0=0.6 TY_a1=0.6 AL_a0=1 AL_a1=1

NL=gallery corner_size=0.015
    VL A=0.02
        HL H=0.55
            tarvo_logo
            tarvo_logo_hover
            tarvo_logo_down
            zent_logo
        VL H=2.8 T=0.02
)";

// A template, not finished text: gallery_text fills in $state and $caption. It ends on a line
// break, so that the symbols can follow as further lines of the same HL.
constexpr auto BUTTON_ROW = R"(
            HL
                Label text="$caption" W=1.9 CAPTION
                TextButton=switch$state W=1.6 CELL underline=1 on_clr="gold" tooltip="A switch."
                TextActionBtn=action$state W=1.6 CELL text="UNDO" draw_border=1 border_strength=1
                remove$state A=0.3 thick=10
                star$state A=0.1
)";

// Begins at the indentation of the VL that holds the button rows, and so closes it and goes on
// beside it.
constexpr auto BOTTOM = R"(
        HL H=1.9 T=0.05
            Slider=upright UPRIGHT sync_to="master_gain" tooltip="The output level."
            Slider=upright_selected UPRIGHT sync_to="master_gain"
            Slider=upright_disabled UPRIGHT sync_to="master_gain"
            Slider=bipolar UPRIGHT sync_to="lane_0_grain_pan" with_frame=1
            Slider=pictured PICTURED sync_to="lane_0_start_pos"
            VL W=3 S=0.05
                Slider=lying LYING sync_to="lane_0_start_pos" tooltip="Where the grains start."
                Slider=lying_disabled LYING sync_to="lane_0_start_pos"
                Slider=unbound LYING name="UNBOUND"
            VL W=2.4
                HL B=0.15
                    ATVSlider=dial_plus A=0.1
                    ATVSlider=dial_minus A=0.1
                    ATVSlider=dial A=0.1
                    ATVSlider=dial_disabled A=0.1
                Choice=choice dot_area_h=0.3 text_h=0.6 sync_to="lane_0_grain_dir"
                Choice text_h=0.5
            VL W=2.4 L=0.1
                Label text="left" text_h=0.6 h_just=-1
                Label text="right" text_h=0.6 h_just=1
                Label=label_disabled text="disabled" text_h=0.6
                editing text="editing" text_h=0.6 edit_multiline=0 edit_back_clr="shade2"
        HL H=0.5 V=0.15
            LL S=0.05
                VL frame_type="oval" frame_clr="shade3"
                Label text="oval" text_h=0.5
            Label S=0.05 text="inner" text_h=0.5 frame_type="inner"
            Label S=0.05 text="flat" text_h=0.5 frame_type="flat"
            SHL=box_selected S=0.05
                Label text="selected" text_h=0.5
            TL S=0.05
                FPL back_clr="shade2"
                    Label X=-1 Y=0.1 W=0.8 H=0.8 text="tab page" text_h=0.6
            NL=zone S=0.05 frame_type="flat"
                Label text="drop zone" text_h=0.5
            NL=zone_hover S=0.05 text="DROP HERE" text_h=0.5
        HL H=2.2
            list R=0.1
            menu R=0.1
            alert W=1.7
        tooltips H=0.3 text_h=0.6
)";

} // namespace

juce::String gallery_text() {
    juce::String text(TOP);
    for (const auto& state : BUTTON_STATES) {
        // For "_on_hover" this gives the ids "switch_on_hover" and "star_on_hover", and the
        // caption "on hover".
        text << juce::String(BUTTON_ROW).replace("$state", state).replace("$caption", state.replace("_", " ").trim());
        // The sixteen spaces match the widgets in BUTTON_ROW, which puts the symbols into that
        // row. The number is the symbol's first place in SYMBOLS, so the names there must differ:
        // a repeated one would place the earlier button twice and the later one not at all.
        for (const auto& symbol : SYMBOLS)
            text << "                symbol_" << SYMBOLS.indexOf(symbol) << state << " A=0.1\n";
    }
    return text + BOTTOM;
}

} // namespace zent
