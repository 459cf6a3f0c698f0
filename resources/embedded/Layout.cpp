// ---------------------------------------------------------------------------------------------------------------------
# UI layout definition. This is no C++: the grammar is described in docs/layout-text.md.
// ---------------------------------------------------------------------------------------------------------------------

# Justifications. usage: h_just=just_left  or v_just=just_centred
SET just_left    -1
SET just_right    1
SET just_top     -1
SET just_bottom   1
SET just_centred  0

# With SET you can define macros:
SET SPACER              VL
SET v_bar_slider        style="bar" label_h=0.2 text_h=0.8 bar_margin_w=0.3 bar_margin_h=0.1 L=0.1 R=0.1 T=0.1 B=0.1
SET h_bar_slider        style="bar" label_h=0.5 text_h=0.6 bar_margin_w=0.05 bar_margin_h=0.2 bar_margin_t=0.05 L=0.1 R=0.1 T=0.05 B=0.1
SET master_slider       style="bar" label_h=0.0 text_h=0.7 bar_margin_w=0.05 bar_margin_h=0.2 bar_margin_b=0.02 L=0.1 R=0.1 T=0.05 B=0.1
SET text_btn_with_frame A=0.1 draw_border=1 border_strength=0.5 text_h=0.8
SET text_toggle_w_frame A=0.1 draw_border=1 border_strength=3.0
SET tab_selector        group_id=17 on_clr="gold" text_h=0.9 underline=1.0 underline_h=0.1 B=0.4
SET per_lane_slider     style="bar" hide_label = 1.0 bar_margin_w=0.02 bar_margin_h=0.2 L=0.0 R=0.0 T=0.05 B=0.0
SET LINK_SYMBOL         W=0.2 S=0.1 on_clr="link_symb_clr"
SET FX_SLIDER           style="bar" label_h=0.1 text_h=0.9 bar_margin_w=0.2 bar_margin_b=0.04 L=0.1 R=0.1 T=0.01 B=0.0 with_frame=0.0
SET SYN_SLIDER          style="bar" label_h=0.1 text_h=0.8 bar_margin_w=0.2 bar_margin_h=0.1 L=0.1 R=0.1 T=0.01 with_frame=0.0
SET PEAK_METER          hot_clr="shade4" inactive_clr="shade3" active_clr="shade8" clipped_clr="red" hot_clipped_clr="alarm_red" n_leds=50
SET MOD_AMT_SLIDER      style="bar" label_h=0.1 text_h=0.8 bar_margin_w=0.3 bar_margin_b=0.1 L=0.1 R=0.1 T=0.01 with_frame=0
SET BALLISTIC_SLIDER    style="bar" label_h=0.18 text_h=0.8 bar_margin_w=0.3 bar_margin_h=0.1 L=0.1 R=0.1 T=0.1
SET STEP_SLIDER         style="bar" label_h=0.0 text_h=0.8 bar_margin_w=0.0 bar_margin_b=0.1 L=0.1 R=0.1 T=0.01 with_frame=0
SET STEP_SPACER         VL W=0.2

# The rows of the main tabs, and the drop zones. A macro cannot name another.
SET TAB_TITLE           text_h=0.7 text_clr="shade6"
SET ROW_CAPTION         text_h=0.6 text_clr="shade5" h_just=1 R=0.06
SET ROW_VALUE           text_h=0.6 text_clr="shade6"
SET ROW_CHOICE          text_h=0.8 dot_area_h=0.3
SET ROW_SLIDER          style="bar" hide_label=1.0 bar_margin_w=0.02 bar_margin_h=0.2 T=0.05
SET PACK_FILTER         text_h=0.9 on_clr="dialog_green" off_clr="pack_off_green"
SET DROP_ZONE           drop_zone_clr="invisible" text_clr="shade6"
SET INNER_DROP_ZONE     drop_zone_clr="invisible" text_clr="shade5"

# ----------------------------------------------------------------------------------------------------------------------
# The dialogs, and the details of a patch in the side bar:
# ----------------------------------------------------------------------------------------------------------------------
NL=DirsSelectDialog center_h=0.55 center_w=0.75 save_dir_clr="gold"
    VL T=0.28 B=0.25 R=0.15 L=0.15
        VL H=10 S=0
            Label=caption text="Search Directories:" h_just=just_left
            SPACER H=0.4
            HL H=5 frame_type="flat" frame_clr="shade0"
                search_folders S=0.01 tooltip="Click a directory to remove it, or to use it for saving."
            add_symbol V=0.2 R=0.95 tooltip="Click to add a directory."
        SPACER H=0.5
        HL H=1 S=0.45
            TextActionBtn=ok text="OK" text_btn_with_frame text_h=0.5 text_clr="dialog_green" tooltip="Click to exit the dialog."
        SPACER H=0.2

NL=FileExistsDialog center_h=0.59
    VL T=0.3 B=0.25 R=0.27 L=0.27
        VL H=3 L=0.05 R=0.05
            Label text="The file:" h_just=just_left
            SPACER H=0.5
            Label=dir text="Directory" h_just=just_left
            Label=filename text="Here the filename which may be very long" H=1.5 text_h=0.8 h_just=just_left
            Label text="already exists." h_just=just_left
        SPACER H=2
        HL H=1
            TextActionBtn=cancel text="CANCEL" text_btn_with_frame text_h=0.5 tooltip="Click if you don't want to save the current patch under this name."
            TextActionBtn=overwrite text="OVERWRITE" text_btn_with_frame text_h=0.5 text_clr="dialog_red" tooltip="Click if you want to overwrite the existing patch."
            TextActionBtn=versionize text="VERSIONIZE" text_btn_with_frame text_h=0.5 text_clr="dialog_green" &&
                tooltip="Click if you want to add / increase a version number at the end of the name."
        SPACER H=0.2

NL=patch_details L=0.05 R=0.1 B=0.05 T=0.05
    HL
        HL
            t0 W=1 T=0.2 sidebar=1.0 tooltip="Drag layer 1 onto a layer of your sound. Hold shift to take only its timbre."
            e0 W=3 sidebar=1.0 tooltip="Drag layer 1 onto a layer of your sound. Hold shift to take only its envelope."
        SPACER W=0.5
        HL
            t3 W=1 T=0.2 sidebar=1.0 tooltip="Drag layer 4 onto a layer of your sound. Hold shift to take only its timbre."
            e3 W=3 sidebar=1.0 tooltip="Drag layer 4 onto a layer of your sound. Hold shift to take only its envelope."
    HL
        HL
            t1 W=1 T=0.2 sidebar=1.0 tooltip="Drag layer 2 onto a layer of your sound. Hold shift to take only its timbre."
            e1 W=3 sidebar=1.0 tooltip="Drag layer 2 onto a layer of your sound. Hold shift to take only its envelope."
        SPACER W=0.5
        HL
            t4 W=1 T=0.2 sidebar=1.0 tooltip="Drag layer 5 onto a layer of your sound. Hold shift to take only its timbre."
            e4 W=3 sidebar=1.0 tooltip="Drag layer 5 onto a layer of your sound. Hold shift to take only its envelope."
    HL
        HL
            t2 W=1 T=0.2 sidebar=1.0 tooltip="Drag layer 3 onto a layer of your sound. Hold shift to take only its timbre."
            e2 W=3 sidebar=1.0 tooltip="Drag layer 3 onto a layer of your sound. Hold shift to take only its envelope."
        SPACER W=0.5
        HL
            t5 W=1 T=0.2 sidebar=1.0 tooltip="Drag layer 6 onto a layer of your sound. Hold shift to take only its timbre."
            e5 W=3 sidebar=1.0 tooltip="Drag layer 6 onto a layer of your sound. Hold shift to take only its envelope."

# ----------------------------------------------------------------------------------------------------------------------
# Definition of the main plugin layout:
# ----------------------------------------------------------------------------------------------------------------------
NL=plugin_ui
ASPECT_RATIO 1.4
    NL=ogl_master corner_size=0.015
        NL=main_rows DROP_ZONE text="DROP TO REGISTER PACK" text_h=0.1
            HL=top_row H=1.4
                SPACER W=0.15
                VL W=6
                    SPACER H=1
                    NL=patch_layout H=1.4 B=0 DROP_ZONE text="DROP TO LOAD PATCH" text_h=1.0
                        patch_burger W=0.3 off_clr="shade5" tooltip="Click to open the patch menu: patches, packs and settings."
                        SPACER W=0.2
                        HL=patch_select W=4 frame_type="oval" frame_clr="shade3"
                            SPACER W=0.02
                            patch_prev W=0.097 off_clr="shade6" tooltip="Click to go to the previous patch in the current selection."
                            SPACER W=0.02
                            patch_next W=0.097 off_clr="shade6" tooltip="Click to go to the next patch in the current selection."
                            SPACER W=0.02
                            TextEditor=patch_name text="PRESET" W=1.5 text_h=0.8 h_just=just_left text_clr="shade9" edit_frame_clr="gold" &&
                                edit_multiline=0.0 edit_back_clr="shade3" only_uppercase=1 max_len=64 tooltip="The name of the current patch. Click to change."
                            fav_icon W=0.2 V=0.15 on_clr="gold" off_clr="shade5" &&
                                tooltip="This patch is amongst your favourites. Click to toggle." &&
                                tooltip_off="Click to list this patch as one of your favourites."
                    Label=content_warn H=2 text="!!! PLEASE INSTALL CONTENT PACK !!!" text_h=0.4 text_clr="dialog_red" &&
                        tooltip="Neither factory patches nor a pack were found. Click to choose a pack folder, or drop one on this window."
                    HL
                        SPACER W=1.1
                        HL W=8.0
                            TextButton=u_filter text="U" PACK_FILTER tooltip="Click to exclude your own patches and the factory patches." tooltip_off="Click to include your own patches and the factory patches."
                            TextButton=P_filter_0 text="X" PACK_FILTER tooltip="Click to exclude pack 1." tooltip_off="Click to include pack 1."
                            TextButton=P_filter_1 text="X" PACK_FILTER tooltip="Click to exclude pack 2." tooltip_off="Click to include pack 2."
                            TextButton=P_filter_2 text="X" PACK_FILTER tooltip="Click to exclude pack 3." tooltip_off="Click to include pack 3."
                            TextButton=P_filter_3 text="X" PACK_FILTER tooltip="Click to exclude pack 4." tooltip_off="Click to include pack 4."
                            TextButton=P_filter_4 text="X" PACK_FILTER tooltip="Click to exclude pack 5." tooltip_off="Click to include pack 5."
                            TextButton=P_filter_5 text="X" PACK_FILTER tooltip="Click to exclude pack 6." tooltip_off="Click to include pack 6."
                            TextButton=P_filter_6 text="X" PACK_FILTER tooltip="Click to exclude pack 7." tooltip_off="Click to include pack 7."
                            TextButton=P_filter_7 text="X" PACK_FILTER tooltip="Click to exclude pack 8." tooltip_off="Click to include pack 8."
                        fav_search_fil on_clr="gold" off_clr="shade5" &&
                            tooltip="Only your favourites are listed. Click to list all patches." &&
                            tooltip_off="Click to list only your favourites."
                        SPACER W=5
                SPACER W=0.2
                TextActionBtn=save_patch W=1 text="SAVE" text_btn_with_frame border_strength=1 T=0.11 B=0.50 &&
                    tooltip="Click to save the patch under its current name."
                SPACER W=1.5
                VL W=5
                    SPACER H=0.2
                    HL H=1.5
                        tarvo_logo W=5 opacity_normal=1.0 tooltip="TARVO - drop a recording on the display below, and play its six timbres."
                        Label=version H=0.1 L=0.1 T=0.18 B=0.52 text="0.9" v_just=just_top h_just=just_left tooltip="The version of this plugin."
                    HL H=0.6
                        init text="INIT" W=1 text_btn_with_frame text_h=0.7 border_strength=1 disabled_clr="shade4" tooltip="Click to load the init patch."
                        SPACER W=1.9
                        undo text="UNDO" W=1.2 text_btn_with_frame text_h=0.7 border_strength=1 disabled_clr="shade4" tooltip="Click to undo the last change."
                        SPACER W=0.1
                        redo text="REDO" W=1.2 text_btn_with_frame text_h=0.7 border_strength=1 disabled_clr="shade4" tooltip="Click to redo the change that was last undone."
                        SPACER W=0.9
                    SPACER H=0.2
                VL W=2.95
                VL W=5
                    SPACER H=0.2
                    zent_logo H=1.1 T=0.0 tooltip="Click to visit kelvaron.example in your browser."
                    HL
                        TextActionBtn=panic W=0.95 text="PANIC!" draw_border=0 text_h=0.75 T=0.4 B=0.0 R=0.1 L=0.15 &&
                            tooltip="Click to silence all notes and effects at once."
                        NonSelectableSlider=master_gain W=0.2 master_slider H=0.5 sync_to="master_gain" bar_margin_h=0 T=0.2 B=0.18 tooltip="Master gain. Double-click for default value."
                        VL W=1.8
                            level_meter_L H=0.5 L=0.1 R=0.22 T=0.4 B=0.15 PEAK_METER tooltip="The level of the left output. It turns red when the output clips."
                            level_meter_R H=0.5 L=0.1 R=0.22 T=0.2 B=0.35 PEAK_METER tooltip="The level of the right output. It turns red when the output clips."

            HL=main_row H=10
                # The side bar
                VL W=1.6 L=0.05
                    HL H=0.8
                        search_symb W=1 off_clr="shade6" on_clr="shade6" R=0.15 B=0.1 tooltip="Search the patches by name."
                        HL W=8 frame_type="inner" frame_clr="shade3" V=0.1 R=0.04
                            TextEditor=search text="" L=0.03 text_h=0.7 h_just=just_left max_len=16 text_clr="shade7" only_uppercase=1 edit_frame_clr="shade2" &&
                                edit_multiline=0.0 edit_back_clr="shade1" tooltip="Click and type to list only the patches whose names contain this text."
                    NL=sidebar_layout H=15 INNER_DROP_ZONE text="DROP AUDIO TO DECOMPOSE WITH INIT PATCH" text_h=0.035 n_lines=3
                        sidebar L=0.1 R=0.02 thumb_clr="shade4" nbr_items=10 margin=0.3 text_h=0.35 thumb_size=4.0 text_clr="shade7" &&
                            tooltip="Your patches. Click to look into one, double-click to load it."
                SPACER W=0.2

                VL=central H=1 W=4.5 L=0.03
                    HL H=4.0
                        NL=wd_layout DROP_ZONE text="DROP AUDIO TO DECOMPOSE" text_h=0.1
                            LL
                                wave_display tooltip="The six layers and their playing grains. Drop a recording here to decompose it. Drag to tilt the view."
                                grain_display
                    Label=processing H=0.3 text="" text_clr="dialog_red" tooltip="Shows when layers are being computed in the background."
                    NL=timbres H=0.5 DROP_ZONE text="DROP PATCH - EXCHANGE ALL TIMBRES" text_h=0.8
                        NL=timbre_drop_0 INNER_DROP_ZONE text="DROP TIMBRE" text_h=0.6
                            lane_on_0 L=0.6 sync_to="lane_on_0" off_clr="shade3" on_clr="shade5" &&
                                tooltip="Click to switch layer 1 off. Shift-click for solo." tooltip_off="Click to switch layer 1 on. Shift-click for solo."
                            timbre_0 R=0.6 W=1.2 dot_size=0.7 tooltip="The timbre of layer 1. Click to edit it, right-click to change its colour, drag to copy it."
                        NL=timbre_drop_1 INNER_DROP_ZONE text="DROP TIMBRE" text_h=0.6
                            lane_on_1 L=0.6 sync_to="lane_on_1" off_clr="shade3" on_clr="shade5" &&
                                tooltip="Click to switch layer 2 off. Shift-click for solo." tooltip_off="Click to switch layer 2 on. Shift-click for solo."
                            timbre_1 R=0.6 W=1.2 dot_size=0.7 tooltip="The timbre of layer 2. Click to edit it, right-click to change its colour, drag to copy it."
                        NL=timbre_drop_2 INNER_DROP_ZONE text="DROP TIMBRE" text_h=0.6
                            lane_on_2 L=0.6 sync_to="lane_on_2" off_clr="shade3" on_clr="shade5" &&
                                tooltip="Click to switch layer 3 off. Shift-click for solo." tooltip_off="Click to switch layer 3 on. Shift-click for solo."
                            timbre_2 R=0.6 W=1.2 dot_size=0.7 tooltip="The timbre of layer 3. Click to edit it, right-click to change its colour, drag to copy it."
                        NL=timbre_drop_3 INNER_DROP_ZONE text="DROP TIMBRE" text_h=0.6
                            lane_on_3 L=0.6 sync_to="lane_on_3" off_clr="shade3" on_clr="shade5" &&
                                tooltip="Click to switch layer 4 off. Shift-click for solo." tooltip_off="Click to switch layer 4 on. Shift-click for solo."
                            timbre_3 R=0.6 W=1.2 dot_size=0.7 tooltip="The timbre of layer 4. Click to edit it, right-click to change its colour, drag to copy it."
                        NL=timbre_drop_4 INNER_DROP_ZONE text="DROP TIMBRE" text_h=0.6
                            lane_on_4 L=0.6 sync_to="lane_on_4" off_clr="shade3" on_clr="shade5" &&
                                tooltip="Click to switch layer 5 off. Shift-click for solo." tooltip_off="Click to switch layer 5 on. Shift-click for solo."
                            timbre_4 R=0.6 W=1.2 dot_size=0.7 tooltip="The timbre of layer 5. Click to edit it, right-click to change its colour, drag to copy it."
                        NL=timbre_drop_5 INNER_DROP_ZONE text="DROP TIMBRE" text_h=0.6
                            lane_on_5 L=0.6 sync_to="lane_on_5" off_clr="shade3" on_clr="shade5" &&
                                tooltip="Click to switch layer 6 off. Shift-click for solo." tooltip_off="Click to switch layer 6 on. Shift-click for solo."
                            timbre_5 R=0.6 W=1.2 dot_size=0.7 tooltip="The timbre of layer 6. Click to edit it, right-click to change its colour, drag to copy it."
                    NL=envelopes H=0.5 DROP_ZONE text="DROP PATCH - EXCHANGE ALL ENVS" text_h=0.8
                        NL=env_drop_0 INNER_DROP_ZONE text="DROP ENV" text_h=0.6
                            env_0 act_size=0.7 S=0.1 env_clr="shade5" tooltip="The envelope of layer 1. Click to edit it, drag to copy it to another layer."
                        NL=env_drop_1 INNER_DROP_ZONE text="DROP ENV" text_h=0.6
                            env_1 act_size=0.7 S=0.1 env_clr="shade5" tooltip="The envelope of layer 2. Click to edit it, drag to copy it to another layer."
                        NL=env_drop_2 INNER_DROP_ZONE text="DROP ENV" text_h=0.6
                            env_2 act_size=0.7 S=0.1 env_clr="shade5" tooltip="The envelope of layer 3. Click to edit it, drag to copy it to another layer."
                        NL=env_drop_3 INNER_DROP_ZONE text="DROP ENV" text_h=0.6
                            env_3 act_size=0.7 S=0.1 env_clr="shade5" tooltip="The envelope of layer 4. Click to edit it, drag to copy it to another layer."
                        NL=env_drop_4 INNER_DROP_ZONE text="DROP ENV" text_h=0.6
                            env_4 act_size=0.7 S=0.1 env_clr="shade5" tooltip="The envelope of layer 5. Click to edit it, drag to copy it to another layer."
                        NL=env_drop_5 INNER_DROP_ZONE text="DROP ENV" text_h=0.6
                            env_5 act_size=0.7 S=0.1 env_clr="shade5" tooltip="The envelope of layer 6. Click to edit it, drag to copy it to another layer."
                    SPACER H=0.8
                    HL=mode_chooser S=0.1 H=0.65
                        TextButton=timbre_btn text="TIMBRE" tab_selector tooltip="Click to edit the TIMBRE parameters." tooltip_off="Click to edit the TIMBRE parameters."
                        TextButton=act_btn text="ENV" tab_selector tooltip="Click to edit the layer's envelope and how it is played." &&
                            tooltip_off="Click to edit the layer's envelope and how it is played."
                        TextButton=syn_btn text="SYN" tab_selector tooltip="Click to edit pitch, filters and outputs." tooltip_off="Click to edit pitch, filters and outputs."
                        SPACER W=0.2
                        fx_rack_on W=0.2 B = 0.45 sync_to="fx_rack_on" on_clr="dialog_green" tooltip="Click to bypass the whole FX section." tooltip_off="The whole fx section is bypassed. Click to activate."
                        TextButton=fx_btn W=0.25 text="FX" tab_selector tooltip="Click to edit the effects." tooltip_off="Click to edit the effects."
                        SPACER W=0.2
                        TextButton=mod_btn text="MOD" tab_selector tooltip="Click to edit the selected modulation source." tooltip_off="Click to edit the selected modulation source."
                    SPACER H=0.5
                    TL=main_tabs H=4.0
                        NL=tab_mod
                            Label=NOSRC text="no mod src" text_h=0.1 text_clr="shade4"

                        NL=tab_env INNER_DROP_ZONE text="DROP AUDIO" text_h=0.2
                            HL
                                VL W=2.75 R=0.02
                                    Label text="EMITTER" TAB_TITLE
                                    HL
                                        Label text="SPEED" ROW_CAPTION
                                        link_speed LINK_SYMBOL W=0.27 sync_to="is_speed_linked" &&
                                            tooltip="SPEED is linked - it is used for all layers simultaneously." &&
                                            tooltip_off="SPEED is unlinked. Each layer can have a different value with its own modulations."
                                        Slider=speed per_lane_slider tooltip="The playback speed - this is independent of the pitch."
                                    HL
                                        Choice=speed_mode W=1.3 L=0.55 ROW_CHOICE tooltip="Click to set the speed as a factor (REL) or in cycles per second (ABS)."
                                        link_speed_mode LINK_SYMBOL W=0.35 B=0.3 sync_to="is_speed_mode_linked" &&
                                            tooltip="SPEED MODE is linked - it is used for all layers simultaneously." &&
                                            tooltip_off="SPEED MODE is unlinked. Each layer can have a different value."
                                        Label=speed_x W=0.25 text="x" ROW_VALUE B=0.3 text_h=0.85
                                        Label=speed_label W=0.75 text="2.001" ROW_VALUE B=0.3 text_h=0.85 tooltip="The playback speed. Right-click to choose it from a list."
                                        Label=speed_hz W=0.3 text="Hz" ROW_VALUE B=0.3 text_h=0.85
                                    SPACER H=0.5
                                    HL
                                        Label text="START" ROW_CAPTION
                                        link_start_pos LINK_SYMBOL W=0.27 sync_to="is_start_pos_linked" &&
                                            tooltip="START is linked - it is used for all layers simultaneously." &&
                                            tooltip_off="START is unlinked. Each layer can have a different value with its own modulations."
                                        Slider=start_pos per_lane_slider tooltip="The position in the envelope at which a note starts."
                                    HL
                                        Label text="L1" ROW_CAPTION
                                        link_loop_1 LINK_SYMBOL W=0.27 sync_to="is_loop_1_linked" &&
                                            tooltip="L1 is linked - it is used for all layers simultaneously." &&
                                            tooltip_off="L1 is unlinked. Each layer can have a different value with its own modulations."
                                        Slider=loop_1 per_lane_slider tooltip="The first end of the loop."
                                    HL
                                        Label text="L2" ROW_CAPTION
                                        link_loop_2 LINK_SYMBOL W=0.27 sync_to="is_loop_2_linked" &&
                                            tooltip="L2 is linked - it is used for all layers simultaneously." &&
                                            tooltip_off="L2 is unlinked. Each layer can have a different value with its own modulations."
                                        Slider=loop_2 per_lane_slider tooltip="The second end of the loop."
                                    HL
                                        Label text="OFFSET" ROW_CAPTION
                                        link_pos_offset LINK_SYMBOL W=0.27 sync_to="is_pos_offset_linked" &&
                                            tooltip="OFFSET is linked - it is used for all layers simultaneously." &&
                                            tooltip_off="OFFSET is unlinked. Each layer can have a different value with its own modulations."
                                        Slider=pos_offset per_lane_slider tooltip="Shifts the position from which the grains are taken."
                                    SPACER H=1.5
                                VL W=5
                                    loop_pos_bar H=1.2 text_clr="shade7" grab_clr="shade5" mod_clr="shade2" thick=1 text_h=1.0 &&
                                        tooltip="Drag S to set the start, L1 or L2 to set the loop, or the space between them to move it."
                                    HL H=7 B=0.03 frame_type="flat" frame_clr="shade0"
                                        act_editor H=8 thick=3.0 pos_clr="shade3" loop_clr="shade05" pos_line_thick=1.5 &&
                                            tooltip="The envelope of the selected layer. Drag to draw."
                                VL W=1.5
                                    SPACER H=1.2
                                    TextActionBtn=constant text="CONST" text_btn_with_frame border_strength=1 text_h=0.7 L=0.08 tooltip="Click to make the envelope a constant level."
                                    TextActionBtn=original text="ORG" text_btn_with_frame border_strength=1 text_h=0.7 L=0.08 tooltip="Click to bring back the envelope of the recording."
                                    SPACER H=0.8
                                    HL L=0.05
                                        link_grain_dir LINK_SYMBOL W=0.35 B=0.3 sync_to="is_grain_dir_linked" &&
                                            tooltip="DIRECTION is linked - it is used for all layers simultaneously." &&
                                            tooltip_off="DIRECTION is unlinked. Each layer can have a different value."
                                        Choice=grain_dir W=1.2 ROW_CHOICE tooltip="Click to play forward or backward."
                                    SPACER H=0.3
                                    HL L=0.05
                                        link_cycle_mode LINK_SYMBOL W=0.35 B=0.3 sync_to="is_cycle_mode_linked" &&
                                            tooltip="CYCLE MODE is linked - it is used for all layers simultaneously." &&
                                            tooltip_off="CYCLE MODE is unlinked. Each layer can have a different value."
                                        Choice=cycle_mode W=1.2 ROW_CHOICE tooltip="Click to choose what happens at the end of the loop: start over, turn back or stop."
                                    SPACER H=0.3
                                    HL L=0.05
                                        link_cont LINK_SYMBOL W=0.35 B=0.3 sync_to="is_cont_linked" &&
                                            tooltip="RETRIGGER is linked - it is used for all layers simultaneously." &&
                                            tooltip_off="RETRIGGER is unlinked. Each layer can have a different value."
                                        Choice=cont W=1.2 ROW_CHOICE tooltip="Click to choose whether a new note begins at START or keeps the last position."
                                    SPACER H=1.4

                        NL=tab_timbre INNER_DROP_ZONE text="DROP AUDIO" text_h=0.2
                            HL
                                VL W=1.5
                                    HL
                                        grain_burger W=0.8 L=0.6 V=0.15 off_clr="shade41" tooltip="Click to load or save a sub-preset of the grain settings."
                                        Label W=1.47 L=0.04 text="GRAINS" TAB_TITLE h_just=just_left
                                    HL
                                        Label text="SIZE" ROW_CAPTION
                                        link_grain_size LINK_SYMBOL W=0.27 sync_to="is_grain_size_linked" &&
                                            tooltip="SIZE is linked - it is used for all layers simultaneously." &&
                                            tooltip_off="SIZE is unlinked. Each layer can have a different value with its own modulations."
                                        Slider=grain_size per_lane_slider tooltip="The length of each grain."
                                    HL
                                        SPACER W=1.3
                                        link_length_adjust LINK_SYMBOL W=0.35 B=0.3 sync_to="is_length_adjust_linked" &&
                                            tooltip="GRAIN ADJUST is linked - it is used for all layers simultaneously." &&
                                            tooltip_off="GRAIN ADJUST is unlinked. Each layer can have a different value."
                                        Choice=length_adjust W=1.3 ROW_CHOICE tooltip="Click to choose whether grains keep their duration or their piece of the sample when the pitch changes."
                                    HL
                                        Label=dense_label text="DENSITY" ROW_CAPTION
                                        link_grain_density LINK_SYMBOL W=0.27 sync_to="is_grain_density_linked" &&
                                            tooltip="DENSITY is linked - it is used for all layers simultaneously." &&
                                            tooltip_off="DENSITY is unlinked. Each layer can have a different value with its own modulations."
                                        Slider=grain_density per_lane_slider tooltip="How densely the grains follow one another."
                                    HL
                                        SPACER W=1.3
                                        link_grain_sync LINK_SYMBOL W=0.35 B=0.3 sync_to="is_grain_sync_linked" &&
                                            tooltip="GRAIN SYNC is linked - it is used for all layers simultaneously." &&
                                            tooltip_off="GRAIN SYNC is unlinked. Each layer can have a different value."
                                        Choice=grain_sync W=1.3 ROW_CHOICE tooltip="Click to let the grains run freely or in time with the host."
                                    HL
                                        Label text="POS JIT" ROW_CAPTION
                                        link_pos_jitter LINK_SYMBOL W=0.27 sync_to="is_pos_jitter_linked" &&
                                            tooltip="POS JIT is linked - it is used for all layers simultaneously." &&
                                            tooltip_off="POS JIT is unlinked. Each layer can have a different value with its own modulations."
                                        Slider=pos_jitter per_lane_slider tooltip="Scatters the positions from which the grains are taken."
                                    HL
                                        Label text="SKEW" ROW_CAPTION
                                        link_grain_skew LINK_SYMBOL W=0.27 sync_to="is_grain_skew_linked" &&
                                            tooltip="SKEW is linked - it is used for all layers simultaneously." &&
                                            tooltip_off="SKEW is unlinked. Each layer can have a different value with its own modulations."
                                        Slider=grain_skew per_lane_slider tooltip="The shape of a grain, from a sharp attack to a sharp end."
                                    HL
                                        Label text="TIME JIT" ROW_CAPTION
                                        link_emit_jitter LINK_SYMBOL W=0.27 sync_to="is_emit_jitter_linked" &&
                                            tooltip="TIME JIT is linked - it is used for all layers simultaneously." &&
                                            tooltip_off="TIME JIT is unlinked. Each layer can have a different value with its own modulations."
                                        Slider=emit_jitter per_lane_slider tooltip="Scatters the moments at which the grains start."
                                    SPACER
                                VL W=2.5
                                    timbre_flower H=9 petal_size=0.045 sel_clr="shade9" sel_ring_size=1.25 sel_ring_thick=0.1 hoover_clr="shade7" &&
                                        tooltip="The timbre flower. Click a petal to choose a variation of the layer's timbre."
                                    HL
                                        SPACER W=1.2
                                        link_homogenization LINK_SYMBOL W=0.42 sync_to="is_homogenize_linked" &&
                                            tooltip="HOMOGENIZED is linked - it is used for all layers simultaneously." &&
                                            tooltip_off="HOMOGENIZED is unlinked. Each layer can have a different value."
                                        TextButton=homogenized text="HOMOGENIZED" W=3 R=0.3 text_h=0.7 on_clr="choice_on" &&
                                            tooltip="The timbre is evened out over time. Click to hear it as it was recorded." &&
                                            tooltip_off="Click to even the timbre out over time, so that only the envelope shapes its level."
                                        SPACER W=1.0
                                VL W=1.5
                                    SPACER
                                    HL
                                        Label text="GAIN" ROW_CAPTION
                                        link_grain_gain LINK_SYMBOL W=0.27 sync_to="is_grain_gain_linked" &&
                                            tooltip="GAIN is linked - it is used for all layers simultaneously." &&
                                            tooltip_off="GAIN is unlinked. Each layer can have a different value with its own modulations."
                                        Slider=grain_gain per_lane_slider tooltip="The level of the layer."
                                    HL
                                        Label text="PAN" ROW_CAPTION
                                        link_grain_pan LINK_SYMBOL W=0.27 sync_to="is_grain_pan_linked" &&
                                            tooltip="PAN is linked - it is used for all layers simultaneously." &&
                                            tooltip_off="PAN is unlinked. Each layer can have a different value with its own modulations."
                                        Slider=grain_pan per_lane_slider tooltip="The place of the layer between left and right."
                                    HL
                                        Label text="PAN JIT" ROW_CAPTION
                                        link_pan_jitter LINK_SYMBOL W=0.27 sync_to="is_pan_jitter_linked" &&
                                            tooltip="PAN JIT is linked - it is used for all layers simultaneously." &&
                                            tooltip_off="PAN JIT is unlinked. Each layer can have a different value with its own modulations."
                                        Slider=pan_jitter per_lane_slider tooltip="Scatters the grains between left and right."
                                    HL
                                        SPACER W=1.3
                                        link_mono_mode LINK_SYMBOL W=0.35 B=0.3 sync_to="is_mono_mode_linked" &&
                                            tooltip="MONO MODE is linked - it is used for all layers simultaneously." &&
                                            tooltip_off="MONO MODE is unlinked. Each layer can have a different value."
                                        Choice=mono_mode W=1.3 ROW_CHOICE tooltip="Click to play both channels of a stereo layer, or only its left or right one."
                                    SPACER H=4

                        HL=tab_syn
                            HL
                                VL W=0.64
                                    SPACER H=0.5
                                    HL
                                        Label=transpose_label text="TRANS" ROW_CAPTION W=1.05
                                        link_transpose LINK_SYMBOL W=0.25 sync_to="is_transpose_linked" &&
                                            tooltip="TRANSPOSE is linked - it is used for all layers simultaneously." &&
                                            tooltip_off="TRANSPOSE is unlinked. Each layer can have a different value with its own modulations."
                                        Slider=transpose per_lane_slider tooltip="Transposes the layer in semitones."
                                    HL
                                        Label=pitch_label text="PITCH" ROW_CAPTION W=1.05
                                        link_pitch LINK_SYMBOL W=0.25 sync_to="is_pitch_linked" &&
                                            tooltip="PITCH is linked - it is used for all layers simultaneously." &&
                                            tooltip_off="PITCH is unlinked. Each layer can have a different value with its own modulations."
                                        Slider=pitch per_lane_slider tooltip="Shifts the pitch of the layer without steps, by up to two octaves."
                                    HL
                                        Label=detune_label text="DETUNE" ROW_CAPTION W=1.05
                                        link_detune LINK_SYMBOL W=0.25 sync_to="is_detune_linked" &&
                                            tooltip="DETUNE is linked - it is used for all layers simultaneously." &&
                                            tooltip_off="DETUNE is unlinked. Each layer can have a different value with its own modulations."
                                        Slider=detune per_lane_slider tooltip="Detunes the layer in cents."
                                    SPACER H=0.5
                                    HL
                                        Label W=1.05 text="REF PITCH" ROW_CAPTION
                                        link_ref_pitch LINK_SYMBOL W=0.25 sync_to="is_ref_pitch_linked" &&
                                            tooltip="REF PITCH is linked - it is used for all layers simultaneously." &&
                                            tooltip_off="REF PITCH is unlinked. Each layer can have a different value."
                                        HL
                                            TextEditor=ref_pitch_hz W=4 text="8888.88" ROW_VALUE max_len=7 only_uppercase=1 edit_multiline=0 edit_frame_clr="gold" edit_back_clr="shade3" &&
                                                tooltip="The pitch of the layer's recording. Click to type it."
                                            Label W=1.4 text="Hz" text_h=0.6
                                    HL
                                        TextActionBtn=estimate_pitch W=1.05 text="ESTIMATE" draw_border=1 border_strength=1 text_h=0.7 V=0.1 L=0.15 R=0.06 &&
                                            tooltip="Click to go back to the pitch that was found in the recording."
                                        Label=pitch_class W=1.25 L=0.2 text="A2" ROW_VALUE tooltip="The note nearest to the reference pitch. Click to choose another."
                                    SPACER H=0.5
                                    HL
                                        Label W=1.05 text="GLIDE" ROW_CAPTION
                                        Label=glide_range W=1.25 L=0.2 text="12" ROW_VALUE tooltip="How far an MPE note glides, in semitones. Click to change."
                                    HL
                                        Label W=1.05 text="PB" ROW_CAPTION
                                        Label=pb_range W=1.25 L=0.2 text="24" ROW_VALUE tooltip="The range of the pitch-bend wheel, in semitones. Click to change."
                                    SPACER H=0.5
                                VL W=0.06
                                    SPACER H=7.2
                                    cosmo_on H=0.8 sync_to="cosmo_on" on_clr="dialog_green" tooltip="Click to switch VAZAVUV off." tooltip_off="Click to switch VAZAVUV on."
                                    SPACER H=0.8
                                VL W=1
                                    HL H=8
                                        Slider=cosmo W=1.8 SYN_SLIDER sync_to="cosmo" tooltip="The amount of VAZAVUV, which warps the phase of each voice and makes it brighter."
                                        Slider=cutoff SYN_SLIDER sync_to="cutoff" tooltip="The cutoff frequency of the filter."
                                        Slider=reso SYN_SLIDER sync_to="reso" tooltip="The resonance of the filter."
                                        Slider=dirt SYN_SLIDER sync_to="dirt" tooltip="Drives the filter into saturation."
                                        Slider=crunch SYN_SLIDER sync_to="crunch" tooltip="The amount of distortion."
                                    HL H=0.8
                                        Choice=cosmo_mode W=1.8 text_h=0.9 dot_area_h=0.3 sync_to="cosmo_mode" tooltip="Click to change the kind of VAZAVUV. Right-click for a list."
                                        Choice W=2.6 L=0.13 text_h=0.9 dot_area_h=0.3 sync_to="fil_mode" tooltip="Click to change the type of the filter. Right-click for a list."
                                        Choice W=1.4 L=0.2 text_h=0.9 dot_area_h=0.3 sync_to="crunch_mode" tooltip="Click to change the kind of distortion. Right-click for a list."
                                VL W=0.6 R=0.1
                                    SPACER H=0.5
                                    HL
                                        Label W=0.7 text="COMB" ROW_CAPTION
                                        Slider=comb_wet ROW_SLIDER sync_to="comb_wet" tooltip="The amount of the comb filter."
                                    HL
                                        Label W=0.7 text="FB" ROW_CAPTION
                                        Slider=comb_fb ROW_SLIDER sync_to="comb_fb" tooltip="The feedback of the comb filter."
                                    HL
                                        Label=comb_pitch_lb W=0.7 text="FREQ" ROW_CAPTION
                                        Slider=comb_pitch ROW_SLIDER sync_to="comb_pitch" tooltip="The tuning of the comb filter."
                                    SPACER H=0.5
                                    HL
                                        Label=lb_out_1 W=0.7 text="OUT 1" ROW_CAPTION
                                        Slider=out_1 ROW_SLIDER sync_to="out_1" tooltip="The level that goes to bus 1 of the effects."
                                    HL
                                        Label=lb_pan_1 W=0.7 text="PAN 1" ROW_CAPTION
                                        Slider=pan_1 ROW_SLIDER sync_to="pan_1" tooltip="The place of bus 1 between left and right."
                                    SPACER H=0.5
                                    HL
                                        Label=lb_out_2 W=0.7 text="OUT 2" ROW_CAPTION
                                        Slider=out_2 ROW_SLIDER sync_to="out_2" tooltip="The level that goes to bus 2 of the effects."
                                    HL
                                        Label=lb_pan_2 W=0.7 text="PAN 2" ROW_CAPTION
                                        Slider=pan_2 ROW_SLIDER sync_to="pan_2" tooltip="The place of bus 2 between left and right."
                                    SPACER H=0.5

                        NL=tab_fx
                            HL T=0.02
                                VL W=1.7
                                    VL H=7 frame_type="flat" frame_clr="shade0"
                                        fx_strip H=6 plus_size=0.7 plus_L=0.1 plus_T=0.0 tooltip="FX rack. Drag to re-order. Click on the triangles to change the signal flow. Click on the input number to toggle between bus 1 and bus 2."
                                    HL H=0.8
                                        Label=fx_rack_label text="FX-RACK" text_h=0.7
                                SPACER W=0.5
                                NL=fx_edit_pages W=6.0
                                    Label=NOFX text="NO FX" text_h=0.4 text_clr="shade4"
                                SPACER W=0.3
                    mpe_display H=1 black_key_clr="shade3" oct_line_clr="shade4" text_clr="shade5" note_clr="shade5" c3_size=0.2 &&
                        tooltip="This depicts the incoming MIDI / MPE notes. Edit the curve for the keytrack modifier to the left."

                # The locks, level with the timbres and the envelopes
                VL W=0.2
                    SPACER H=5
                    lock_timbres H=0.5 on_clr="dialog_red" off_clr="shade5" &&
                        tooltip="The timbres are locked: loading a patch keeps them. Click to unlock." &&
                        tooltip_off="Click to keep the timbres when another patch is loaded."
                    SPACER H=0.15
                    lock_envs H=0.5 on_clr="dialog_red" off_clr="shade5" &&
                        tooltip="The envelopes are locked: loading a patch keeps them. Click to unlock." &&
                        tooltip_off="Click to keep the envelopes when another patch is loaded."
                    SPACER H=8

                # The modulation sources
                VL W=1.6
                    HL H=0.5 T=0.3
                        crt_slider_name text_h=0.8 text_clr="slider_selected" v_just=just_bottom h_just=just_centred R=0.5 &&
                            tooltip="The selected slider. Turn a dial below to modulate it."
                    mod_strip H=10 W=1.0 L=0.1 plus_size=1.0 plus_L=0.2 plus_T=0.3 tooltip="The modulation sources. Drag to re-order, click the plus to add one."
                VL W=0.1

            HL H=0.25
                TextButton=tooltips_on W=0.02 L=0.3 text="?" on_clr="dialog_green" tooltip="Click to deactivate TOOLTIPs." tooltip_off="Click to activate TOOLTIPs."
                tooltips h_just=just_left
            HL H=0.20
                user_message W=10.5 h_just=just_left L=0.01
                Label=n_grains_caption W=0.5 text="GRAINS:" h_just=just_right text_clr="shade41" &&
                    tooltip="The number of currently playing grains. More grains need higher CPU usage."
                Label=n_grains W=0.5 L=0.06 h_just=just_left tooltip="The number of currently playing grains. More grains need higher CPU usage."

# ----------------------------------------------------------------------------------------------------------------------
# The items of the two strips
# ----------------------------------------------------------------------------------------------------------------------
NL=mod_item T=0.2
    NL=buttons W=0.1
        remove_btn H=0.7 tooltip="Click to remove the modulation source."
        SPACER H=1.4
    ATV W=0.3 V=0.12 symb_clr="shade3" tooltip="Click and drag to dial in the modulation amount for the currently selected parameter."
    SPACER W=0.1
    NL=svl
        label H=0.6 h_just=just_left v_just=just_bottom S=0.1
        value H=0.03 S=0.05
        HL H=0.1

NL=fx_item T=0.2
    HL
        Label=input W=0.2 B=0.4 tooltip="Click to toggle between bus 1 and bus 2."
        inp_symb W=0.2 B=0.4 tooltip="Click to toggle between bus 1 and bus 2."
        VL W=1.2
            fx_name H=1 text_h=1.2 tooltip="Click to re-order."
            down_symb H=0.7 tooltip="Click to disconnect from the next FX in the chain."
        out_symb W=0.2 B=0.45 tooltip="Click to connect this FX with the next FX in the rack."

# ----------------------------------------------------------------------------------------------------------------------
# The pages of the modulation sources

SET PAGE_FRAME          frame_type="flat" frame_clr="shade0"
SET DESTS_TIP           tooltip="List of destinations impacted by this modulation source."
SET ADSR_CAPTION        h_just=just_left R=0.1 text_h=0.7 T=0.1
SET ADSR_TIME           h_just=just_left text_h=0.8 text_clr="shade4"

NL=main_adsr_page
    VL T=0.03 S=0.02
        HL H=1
            Label=title W=2 text="ADSR" h_just=just_left text_clr="gold" text_h=0.5
            SPACER W=6.9
            burger W=1.0 L=0.3 R=0.3 T=0.4 B=0.2
            SPACER W=1.3
        HL H=5
            VL W=1
                HL H=7 PAGE_FRAME DESTS_TIP
                    dests txt_clr="shade5" DESTS_TIP
                SPACER H=0.4
                Label text="DESTS" h_just=just_left
            SPACER W=0.2
            VL W=4
                HL H=7
                    HL W=2.9 PAGE_FRAME
                        adsr_display W=3 thick=0.015 dot_size=0.06 line_clr="shade5" dot_clr="shade7" &&
                            tooltip="Displays the ADSR envelope. Edit by click and drag."
                    VL W=1.1 L=0.2
                        HL
                            Label text="A" W=0.2 ADSR_CAPTION
                            Slider=slider_A per_lane_slider sync_to="A" tooltip="The attack time."
                        HL
                            Label text="D" W=0.2 ADSR_CAPTION
                            Slider=slider_D per_lane_slider sync_to="D" tooltip="The decay time."
                        HL
                            Label text="S" W=0.2 ADSR_CAPTION
                            Slider=slider_S per_lane_slider sync_to="S" tooltip="The sustain level."
                        HL
                            Label text="R" W=0.2 ADSR_CAPTION
                            Slider=slider_R per_lane_slider sync_to="R" tooltip="The release time."
                        SPACER W=0.5
                        HL
                            Label text="SLOPE A" W=1.3 ADSR_CAPTION
                            Slider=slider_ratio_A per_lane_slider sync_to="ratio_a" tooltip="The shape of the attack."
                        HL
                            Label text="SLOPE DR" W=1.3 ADSR_CAPTION
                            Slider=slider_ratio_DR per_lane_slider sync_to="ratio_dr" tooltip="The shape of the decay and release."
                SPACER H=0.4
                HL
                    Label W=2 text="ENVELOPE" h_just=just_left
                    Label W=0.3 text="A: " ADSR_TIME
                    Label=a_time W=1 text=" 20ms" ADSR_TIME tooltip="The attack time."
                    Label W=0.3 text="D: " ADSR_TIME
                    Label=d_time W=1 text=" 1.20s" ADSR_TIME tooltip="The decay time."
                    Label W=0.3 text="R: " ADSR_TIME
                    Label=r_time W=1 text=" 203ms" ADSR_TIME tooltip="The release time."
                    SPACER W=0.3
                    HL W=1.7
                        Label text="AMT" W=1.3
                        Slider=slider_adsr_amt per_lane_slider sync_to="adsr_amt"

NL=random_page
    VL T=0.03 S=0.02
        HL H=5.0 T=0.03
            VL W=1
                Label text="RANDOM" h_just=just_left text_clr="gold"
                SPACER H=0.8
                HL H=6 PAGE_FRAME
                    dests txt_clr="shade5" DESTS_TIP
                SPACER H=0.22
                Label text="DESTS" H=0.7 h_just=just_left DESTS_TIP
            SPACER W=0.3
            VL W=3
                HL H=1.5
                    VL
                        HL
                            Label=rate text="RATE" W=0.3 h_just=just_left R=0.1 text_h=0.7
                            Slider=slider_rate W=0.7 sync_to="rate" per_lane_slider tooltip="The SPEED of the RANDOM."
                        HL
                            TextButton=sync_on W=0.25 sync_to="sync_on" text="SYNC" on_clr="choice_on" text_h=0.7 R=0.4 &&
                                tooltip="The SPEED of the RANDOM is synced to the tempo of the DAW." &&
                                tooltip_off="The SPEED of the RANDOM is independent from the tempo of the DAW."
                            SPACER W=0.1
                            HL W=0.7 L=0.0
                                Label=rate_label W=0.4 text="120" text_h=0.6 h_just=just_left &&
                                    tooltip="The RANDOM SPEED in cycles per minute. This value gets multiplied with the selected speed factor to the right."
                                Label=rate_eq W=0.1 text="=" text_h=0.6
                                Label=freq_label W=0.35 text="0.2" text_h=0.6
                                Label=rate_hz W=0.1 text="Hz" text_h=0.6 &&
                                    tooltip="The RANDOM SPEED speed in Hz. This value gets multiplied with the selected speed factor to the right."
                                SPACER W=0.1
                    HL
                        TextButton=fact0 text="1" on_clr="choice_on" text_h=0.5 tooltip="Click to select 1 as the speed multiplier."
                        VL W=4
                            HL V=0.1
                                TextButton=fact_4 text="1/16" on_clr="choice_on" S=0.1 tooltip="Click to select 1/16 as the speed multiplier."
                                TextButton=fact_3 text="1/8" on_clr="choice_on" S=0.1 tooltip="Click to select 1/8 as the speed multiplier."
                                TextButton=fact_2 text="1/4" on_clr="choice_on" S=0.1 tooltip="Click to select 1/4 as the speed multiplier."
                                TextButton=fact_1 text="1/2" on_clr="choice_on" S=0.1 tooltip="Click to select 1/2 as the speed multiplier."
                            HL V=0.1
                                TextButton=fact1 text="2" on_clr="choice_on" S=0.1 tooltip="Click to select 2 as the speed multiplier."
                                TextButton=fact2 text="4" on_clr="choice_on" S=0.1 tooltip="Click to select 4 as the speed multiplier."
                                TextButton=fact3 text="8" on_clr="choice_on" S=0.1 tooltip="Click to select 8 as the speed multiplier."
                                TextButton=fact4 text="16" on_clr="choice_on" S=0.1 tooltip="Click to select 16 as the speed multiplier."
                HL H=5.75
                    VL W=1
                        SPACER H=0.5
                        Choice H=1.5 sync_to="pulsed" text_h=0.5 &&
                            tooltip="PULSED generates random numbers with steady intervals. TRIGGERED generates a new random value only on each note onset."
                        HL H=6
                            Slider BALLISTIC_SLIDER sync_to="rnd_attack" tooltip="The time to rise up to a new random number."
                            Slider BALLISTIC_SLIDER sync_to="rnd_release" tooltip="The time to fall down to a new random number."
                    SPACER W=0.2
                    VL W=4
                        HL H=7 PAGE_FRAME
                            curve_edit H=7 &&
                                tooltip="Remapping curve for the modulation value. Click and drag to edit. Double click to remove a point."
                        SPACER H=0.2
                        HL
                            Label text="MAP" h_just=just_left
                            TextButton sync_to="bipolar" text="BI-POLAR" on_clr="choice_on" text_h=0.75 &&
                                tooltip="Generates bi-polar output." tooltip_off="Generates unipolar output."
                            TextButton sync_to="per_voice" text="PER VOICE" on_clr="choice_on" text_h=0.75 &&
                                tooltip="Every voice has its own RANDOM generator." tooltip_off="There is one shared RANDOM generator for all voices."
            Slider=amt MOD_AMT_SLIDER sync_to="amt" T=0.2 bar_margin_b=0.025 label_h=0.11 B=0.01 &&
                tooltip="The output of the RANDOM. This parameter can (of course) be modulated."

NL=lfo_page
    VL T=0.03 S=0.02
        HL H=5.0 T=0.03
            VL W=1
                Label text="LFO" h_just=just_left text_clr="gold"
                SPACER H=0.8
                HL H=6 PAGE_FRAME
                    dests txt_clr="shade5" DESTS_TIP
                SPACER H=0.22
                Label text="DESTS" H=0.7 h_just=just_left DESTS_TIP
            SPACER W=0.3
            VL W=3
                HL H=1.5
                    VL
                        HL
                            Label text="RATE" W=0.3 h_just=just_left R=0.1 text_h=0.7
                            Slider=slider_rate W=0.7 sync_to="rate" per_lane_slider tooltip="The SPEED of the LFO."
                        HL
                            TextButton W=0.25 sync_to="sync_on" text="SYNC" on_clr="choice_on" text_h=0.7 R=0.4 &&
                                tooltip="The SPEED of the LFO is synced to the tempo of the DAW." &&
                                tooltip_off="The SPEED of the LFO is independent from the tempo of the DAW."
                            SPACER W=0.1
                            HL W=0.7 L=0.0
                                Label=rate_label W=0.4 text="120" text_h=0.6 h_just=just_left &&
                                    tooltip="The LFO SPEED in cycles per minute. This value gets multiplied with the selected speed factor to the right."
                                Label W=0.1 text="=" text_h=0.6
                                Label=freq_label W=0.35 text="0.2" text_h=0.6
                                Label W=0.1 text="Hz" text_h=0.6 &&
                                    tooltip="The LFO SPEED speed in Hz. This value gets multiplied with the selected speed factor to the right."
                                SPACER W=0.1
                    HL
                        TextButton=fact0 text="1" on_clr="choice_on" text_h=0.5 tooltip="Click to select 1 as the speed multiplier."
                        VL W=4
                            HL V=0.1
                                TextButton=fact_4 text="1/16" on_clr="choice_on" S=0.1 tooltip="Click to select 1/16 as the speed multiplier."
                                TextButton=fact_3 text="1/8" on_clr="choice_on" S=0.1 tooltip="Click to select 1/8 as the speed multiplier."
                                TextButton=fact_2 text="1/4" on_clr="choice_on" S=0.1 tooltip="Click to select 1/4 as the speed multiplier."
                                TextButton=fact_1 text="1/2" on_clr="choice_on" S=0.1 tooltip="Click to select 1/2 as the speed multiplier."
                            HL V=0.1
                                TextButton=fact1 text="2" on_clr="choice_on" S=0.1 tooltip="Click to select 2 as the speed multiplier."
                                TextButton=fact2 text="4" on_clr="choice_on" S=0.1 tooltip="Click to select 4 as the speed multiplier."
                                TextButton=fact3 text="8" on_clr="choice_on" S=0.1 tooltip="Click to select 8 as the speed multiplier."
                                TextButton=fact4 text="16" on_clr="choice_on" S=0.1 tooltip="Click to select 16 as the speed multiplier."
                NL=env_drop_layout H=5 PAGE_FRAME drop_zone_clr="panel_back_clr" text_clr="shade5" text="DROP ENVELOPE" text_h=0.2
                    table V=0.015 y_base=0.99 thick=5.0 y_scale=1.0 center_line_clr="shade2" env_clr_off="shade5" &&
                        tooltip="The LFO shape. Click to draw with mouse. Hold SHIFT for straight lines. Drag and drop any envelope from the patch or the sidebar."
                HL H=0.75
                    burger W=0.25 S=0.1 off_clr="shade5" tooltip="Click to select from predefined shapes."
                    flip W=0.3 S=0.02 off_clr="shade5" tooltip="Click to horizontally flip the LFO curve."
                    flop W=0.3 V=0.1 off_clr="shade5" tooltip="Click to vertically flip the LFO curve."
                    TextButton sync_to="bipolar" text="BI-POLAR" on_clr="choice_on" R=0.1 text_h=0.6 &&
                        tooltip="The LFO has bi-polar output." tooltip_off="The LFO has unipolar output."
                    TextButton sync_to="retrigger" text="RE-TRIGGER" on_clr="choice_on" S=0.1 text_h=0.6 &&
                        tooltip="RETRIGGER is on. The LFO restarts on every mini note." tooltip_off="RETRIGGER is off."
                    TextButton sync_to="per_voice" text="PER VOICE" on_clr="choice_on" S=0.1 text_h=0.6 &&
                        tooltip="Every voice has its own LFO position." tooltip_off="There is one shared LFO position for all voices."
                    Choice W=0.6 sync_to="cycle" text_h=0.6 tooltip="Click to toggle the cycle-mode of the LFO."
            Slider=amt MOD_AMT_SLIDER sync_to="amt" T=0.2 bar_margin_b=0.025 &&
                tooltip="The output of the LFO. This parameter can (of course) be modulated."

NL=steps_page
    VL T=0.03 S=0.02
        HL H=5.0 T=0.03
            VL W=1
                Label text="STEPS" h_just=just_left text_clr="gold"
                SPACER H=0.8
                HL H=6 PAGE_FRAME
                    dests txt_clr="shade5" DESTS_TIP
                SPACER H=0.22
                Label text="DESTS" H=0.7 h_just=just_left DESTS_TIP
            SPACER W=0.3
            VL W=3
                HL H=1.5
                    VL
                        HL
                            Label text="RATE" W=0.3 h_just=just_left R=0.1 text_h=0.7
                            Slider=slider_rate W=0.7 sync_to="rate" per_lane_slider tooltip="The SPEED of the sequencer."
                        HL
                            TextButton W=0.25 sync_to="sync_on" text="SYNC" on_clr="choice_on" text_h=0.7 R=0.4 &&
                                tooltip="The SPEED is synced to the tempo of the DAW." &&
                                tooltip_off="The SPEED is independent from the tempo of the DAW."
                            SPACER W=0.1
                            HL W=0.7 L=0.0
                                Label=rate_label W=0.4 text="120" text_h=0.6 h_just=just_left &&
                                    tooltip="The SPEED in cycles per minute. This value gets multiplied with the selected speed factor to the right."
                                Label W=0.1 text="=" text_h=0.6
                                Label=freq_label W=0.35 text="0.2" text_h=0.6 &&
                                    tooltip="The SPEED speed in Hz. This value gets multiplied with the selected speed factor to the right."
                                Label W=0.1 text="Hz" text_h=0.6
                                SPACER W=0.1
                    HL
                        TextButton=fact0 text="1" on_clr="choice_on" text_h=0.5 tooltip="Click to select 1 as the speed multiplier."
                        VL W=4
                            HL V=0.1
                                TextButton=fact_4 text="1/16" on_clr="choice_on" S=0.1 tooltip="Click to select 1/16 as the speed multiplier."
                                TextButton=fact_3 text="1/8" on_clr="choice_on" S=0.1 tooltip="Click to select 1/8 as the speed multiplier."
                                TextButton=fact_2 text="1/4" on_clr="choice_on" S=0.1 tooltip="Click to select 1/4 as the speed multiplier."
                                TextButton=fact_1 text="1/2" on_clr="choice_on" S=0.1 tooltip="Click to select 1/2 as the speed multiplier."
                            HL V=0.1
                                TextButton=fact1 text="2" on_clr="choice_on" S=0.1 tooltip="Click to select 2 as the speed multiplier."
                                TextButton=fact2 text="4" on_clr="choice_on" S=0.1 tooltip="Click to select 4 as the speed multiplier."
                                TextButton=fact3 text="8" on_clr="choice_on" S=0.1 tooltip="Click to select 8 as the speed multiplier."
                                TextButton=fact4 text="16" on_clr="choice_on" S=0.1 tooltip="Click to select 16 as the speed multiplier."
                VL H=5 PAGE_FRAME
                    range H=0.5 range_clr="shade2" tooltip="Click and drag to set the number of steps."
                    step_state H=0.1 step_clr="shade7"
                    step_seq H=5 bar_w=0.9 group_gap=0.2 grab_size=0.02 &&
                        bar_clr_back="shade1" bar_clr_back_inact="shade05" &&
                        bar_clr_inactive="shade1" bar_clr_active="shade3" bar_clr_beat="shade4" &&
                        bar_clr_selected="slider_selected" grab_clr="shade6" &&
                        tooltip="Click to edit the values per step. The selected value can also be modulated."
                    HL=hidden H=0.01
                        Slider=slider_0 STEP_SLIDER sync_to="step_0"
                        Slider=slider_1 STEP_SLIDER sync_to="step_1"
                        Slider=slider_2 STEP_SLIDER sync_to="step_2"
                        Slider=slider_3 STEP_SLIDER sync_to="step_3"
                        STEP_SPACER
                        Slider=slider_4 STEP_SLIDER sync_to="step_4"
                        Slider=slider_5 STEP_SLIDER sync_to="step_5"
                        Slider=slider_6 STEP_SLIDER sync_to="step_6"
                        Slider=slider_7 STEP_SLIDER sync_to="step_7"
                        STEP_SPACER
                        Slider=slider_8 STEP_SLIDER sync_to="step_8"
                        Slider=slider_9 STEP_SLIDER sync_to="step_9"
                        Slider=slider_10 STEP_SLIDER sync_to="step_10"
                        Slider=slider_11 STEP_SLIDER sync_to="step_11"
                        STEP_SPACER
                        Slider=slider_12 STEP_SLIDER sync_to="step_12"
                        Slider=slider_13 STEP_SLIDER sync_to="step_13"
                        Slider=slider_14 STEP_SLIDER sync_to="step_14"
                        Slider=slider_15 STEP_SLIDER sync_to="step_15"
                        STEP_SPACER
                        Slider=slider_16 STEP_SLIDER sync_to="step_16"
                        Slider=slider_17 STEP_SLIDER sync_to="step_17"
                        Slider=slider_18 STEP_SLIDER sync_to="step_18"
                        Slider=slider_19 STEP_SLIDER sync_to="step_19"
                        STEP_SPACER
                        Slider=slider_20 STEP_SLIDER sync_to="step_20"
                        Slider=slider_21 STEP_SLIDER sync_to="step_21"
                        Slider=slider_22 STEP_SLIDER sync_to="step_22"
                        Slider=slider_23 STEP_SLIDER sync_to="step_23"
                        STEP_SPACER
                        Slider=slider_24 STEP_SLIDER sync_to="step_24"
                        Slider=slider_25 STEP_SLIDER sync_to="step_25"
                        Slider=slider_26 STEP_SLIDER sync_to="step_26"
                        Slider=slider_27 STEP_SLIDER sync_to="step_27"
                        STEP_SPACER
                        Slider=slider_28 STEP_SLIDER sync_to="step_28"
                        Slider=slider_29 STEP_SLIDER sync_to="step_29"
                        Slider=slider_30 STEP_SLIDER sync_to="step_30"
                        Slider=slider_31 STEP_SLIDER sync_to="step_31"
                HL H=0.75
                    TextButton sync_to="retrigger" text="RE-TRIGGER" on_clr="choice_on" S=0.1 text_h=0.6 &&
                        tooltip="RETRIGGER is activated - the sequencer re-starts on every midi note." tooltip_off="RETRIGGER is deactivated."
                    TextButton sync_to="per_voice" text="PER VOICE" on_clr="choice_on" S=0.1 text_h=0.6 &&
                        tooltip="Each voice has its individual step sequencer. Click to change." tooltip_off="There is one shared step sequencer for all voices."
            Slider=amt MOD_AMT_SLIDER sync_to="amt" T=0.2 bar_margin_b=0.025 &&
                tooltip="The output of the step sequencer. This parameter can (of course) also be modulated."

NL=keytrack_page
    VL S=0.0 T=0.05
        Label=src text="KEYTRACK" h_just=just_left text_h=0.5 text_clr="gold"
        HL H=5 PAGE_FRAME
            curve_edit H=5 tooltip="Click and drag to edit the curve. Double-click to remove a point"

NL=mod_src_midi_page
    VL S=0.02 T=0.05
        Label=src text="<Source>" h_just=just_left text_h=0.5 text_clr="gold"
        HL H=5
            VL W=1
                HL H=7 PAGE_FRAME
                    dests txt_clr="shade5" DESTS_TIP
                SPACER H=0.4
                Label text="DESTS" h_just=just_left DESTS_TIP
            SPACER W=0.3
            VL W=3
                HL H=7 PAGE_FRAME
                    curve_edit H=7 &&
                        tooltip="Remapping curve for the modulation input. Click and drag to edit. Double click to remove a point."
                SPACER H=0.5
                Label text="MAP" h_just=just_left
            SPACER W=0.01
            Slider=amt MOD_AMT_SLIDER sync_to="amt" &&
                tooltip="The amount of the modualtion source. Of course this can be modulated."

# The pages of the effects
# ----------------------------------------------------------------------------------------------------------------------
NL=shimmer_page
    VL
        SPACER H=0.4
        HL H=0.8
            is_on W=0.1 sync_to="fx_on" B=0.15 on_clr="gold" tooltip="Click to bypass the SHIMMER effect." tooltip_off="SHIMMER is bypassed. Click to activate."
            burger W=0.1 S=0.3 tooltip="Click to select presets for the SHIMMER or save the current SHIMMER settings as preset."
            Label=fx_label W=1 text="SHIMMER" h_just=just_left text_h=0.75
        SPACER H=0.5
        HL H=6.0
            SPACER W=0.5
            Slider=dry_wet FX_SLIDER sync_to="fx_dry_wet" tooltip="The amount of SHIMMER signal vs dry signal."
            Slider=size FX_SLIDER sync_to="shimmer_size01" tooltip="The SIZE of the SHIMMER effect."
            Slider=cutoff FX_SLIDER sync_to="shimmer_cutoff" tooltip="The cutoff frequency of the build in low pass filter in the SHIMMER effect."
            Slider=reso FX_SLIDER sync_to="shimmer_reso01" tooltip="The amount of resonance of the build in low pass filter in the SHIMMER effect."
            Slider=pitch FX_SLIDER sync_to="shimmer_pitch" tooltip="The amount of pitch shifting within the SHIMMER effect."
            SPACER W=1

NL=reverb_page
    VL
        SPACER H=0.4
        HL H=0.8
            is_on W=0.1 sync_to="fx_on" B=0.15 on_clr="gold" tooltip="Click to bypass the REVERB effect." tooltip_off="REVERB is bypassed. Click to activate."
            burger W=0.1 S=0.3 tooltip="Click to select presets for the REVERB or save the current REVERB settings as preset."
            Label=fx_label W=1 text="REVERB" h_just=just_left text_h=0.75
        SPACER H=0.5
        HL H=6.0
            SPACER W=0.5
            Slider=dry_wet FX_SLIDER sync_to="fx_dry_wet" tooltip="The amount of REVERB signal vs dry signal."
            Slider=size FX_SLIDER sync_to="rev_size" tooltip="The SIZE of the reverb."
            Slider=width FX_SLIDER sync_to="rev_width" tooltip="The stereo-WIDTH of the reverb."
            Slider=damp FX_SLIDER sync_to="rev_damp" tooltip="The dampening of the reverb."
            SPACER W=2

NL=clouds_page
    VL
        SPACER H=0.4
        HL H=0.8
            is_on W=0.1 sync_to="fx_on" B=0.15 on_clr="gold" tooltip="Click to bypass the CLOUDS effect." tooltip_off="CLOUDS is bypassed. Click to activate."
            burger W=0.1 S=0.3 tooltip="Click to select presets for the CLOUDS or save the current CLOUDS settings as preset."
            Label=fx_label W=1 text="CLOUDS" h_just=just_left text_h=0.75
        SPACER H=0.5
        HL H=6.0
            SPACER W=0.5
            Slider=dry_wet FX_SLIDER sync_to="fx_dry_wet" tooltip="The amount of CLOUDS signal vs dry signal."
            Slider=size FX_SLIDER sync_to="size" tooltip="The size of the CLOUDS reverb."
            Slider=space FX_SLIDER sync_to="type" tooltip="The 'spacyness' of the reverb."
            Slider=lush FX_SLIDER sync_to="lush" tooltip="Higher values sound more lush and consume more CPU."
            Slider=early FX_SLIDER sync_to="early" tooltip="The amount of early reflections."
            SPACER W=1

NL=phaser_page
    VL
        SPACER H=0.4
        HL H=0.8
            is_on W=0.1 sync_to="fx_on" B=0.15 on_clr="gold" tooltip="Click to bypass the PHASER effect." tooltip_off="PHASER is bypassed. Click to activate."
            burger W=0.1 S=0.3 tooltip="Click to select presets for the PHASER or save the current PHASER settings as preset."
            Label=fx_label W=1 text="PHASER" h_just=just_left text_h=0.75
        SPACER H=0.5
        HL H=6.0
            SPACER W=0.5
            Slider=dry_wet FX_SLIDER sync_to="phaser_wet" tooltip="The amount of PHASER signal vs dry signal."
            Slider=cen_freq FX_SLIDER sync_to="phaser_cen_freq" tooltip="The center frequency of the PHASER effect."
            Slider=lfo_rate FX_SLIDER sync_to="phaser_lfo_rate" tooltip="The center frequency gets modulated with an LFO, here you set the speed of the LFO."
            Slider=lfo_depth FX_SLIDER sync_to="phaser_lfo_depth" tooltip="The center frequency gets modulated with an LFO, here you can set the depth of the modulation."
            Slider=fb FX_SLIDER sync_to="phaser_fb_amt" tooltip="The amount of feedback within the PHASER effect. You can have positive and negative feedback."
            SPACER W=1

NL=delay_page
    VL
        SPACER H=0.4
        HL H=0.8
            is_on W=0.1 sync_to="fx_on" B=0.15 on_clr="gold" tooltip="Click to bypass the DELAY effect." tooltip_off="DELAY is bypassed. Click to activate."
            burger W=0.1 S=0.3 tooltip="Click to select presets for the DELAY or save the current DELAY settings as preset."
            Label=fx_label W=1 text="DELAY" h_just=just_left text_h=0.75
        SPACER H=0.5
        HL H=6.0
            SPACER W=0.5
            Slider=dry_wet FX_SLIDER sync_to="fx_dry_wet" tooltip="The amount of DELAY signal vs dry signal."
            Slider=delay_time FX_SLIDER sync_to="delay_time" tooltip="The DELAY time."
            Slider=delay_hp FX_SLIDER sync_to="delay_hp" tooltip="The cutoff frequency of the low cut filter in the delay feedback."
            Slider=delay_lp FX_SLIDER sync_to="delay_lp" tooltip="The cutoff frequency of the high cut filter in the delay feedback."
            Slider=fb FX_SLIDER sync_to="fb" tooltip="The amount of feedback - higher values lead to more echoes."
            VL W=0.8
                TextButton=delay_sync H=1 sync_to="delay_sync" text="SYNC" on_clr="choice_on" text_h=0.75 &&
                    tooltip="The DELAY is synced to the DAW tempo." tooltip_off="The DELAY time is independent of the DAW tempo."
                SPACER H=1
                TextButton=delay_pp H=2 sync_to="delay_pp" text="PING-PONG" on_clr="choice_on" text_h=0.9 &&
                    tooltip="The DELAY operates in ping pong mode." &&
                    tooltip_off="The DELAY operates as a normal stereo delay with independent left and rright channel delay."
                SPACER H=5
            SPACER W=1

NL=chorus_page
    VL
        SPACER H=0.4
        HL H=0.8
            is_on W=0.1 sync_to="fx_on" B=0.15 on_clr="gold" tooltip="Click to bypass the CHORUS effect." tooltip_off="CHORUS is bypassed. Click to activate."
            burger W=0.1 S=0.3 tooltip="Click to select presets for the CHORUS or save the current CHORUS settings as preset."
            Label=fx_label W=1 text="CHORUS" h_just=just_left text_h=0.75
        SPACER H=0.5
        HL H=6.0
            SPACER W=0.5
            Slider=dry_wet FX_SLIDER sync_to="fx_dry_wet" tooltip="The amount of CHORUS signal vs dry signal."
            Slider=depth FX_SLIDER sync_to="chorus_depth" tooltip="The depth of the modulations."
            Slider=speed FX_SLIDER sync_to="chorus_speed" tooltip="The speed of the modulations."
            Slider=fb FX_SLIDER sync_to="chorus_fb" tooltip="The amount of feedback in the CHORUS."
            SPACER W=0.2
            VL W=0.5
                SPACER H=0.5
                Slider=thick FX_SLIDER sync_to="chorus_nbr" W=0.7 bar_margin_b=0.1 text_h=1.0 &&
                    tooltip="The number of channels in the CHORUS. Higher values give thicker, washier sound. Don't modulate this (may lead to clicks)."
            SPACER W=1

# ----------------------------------------------------------------------------------------------------------------------
# Legend
# ----------------------------------------------------------------------------------------------------------------------
# Containers:
#     VL, HL       a column and a row, shared out by the children's H and W
#     TL           tabs: one child shows
#     LL           layers: every child gets the whole area
#     FPL          fixed positions; uses X and Y
#     NL           Any layout that has been added to the Uikit
#     SVL, SHL     a column and a row that can be selected
# Widgets:
#     Label, TextEditor              TextLabel
#     Slider, NonSelectableSlider    LabeledSlider
#     ATVSlider                      ATVSlider
#     TextButton                     TextToggleButton
#     TextActionBtn                  TextActionButton
#     Choice                         ChoiceWidget
#     ModSrcValue                    the running value of a modulation source
# Margins, as fractions of the cell:
#     L, R, T, B   left, right, top, bottom
#     V, S, A      vertical, sides, around
#     X, Y         position hints
