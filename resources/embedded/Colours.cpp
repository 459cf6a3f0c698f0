/*
 * Maps colour names to values, first as literal shades and accents, then as roles that mostly
 * borrow those names. Roles can chain: symb_normal takes text_normal, which takes shade5, giving
 * 0xFF909090, so editing one shade recolours every role built on it. An alias has to stand below
 * the name it uses. The layout text refers to these names in quotes, as in on_clr="gold", so a
 * renamed entry must be renamed there too.
 */
# named colours
#
# name = 0xAARRGGBB, or name = the name of a colour further up.

# grey shades
// The greys brighten down to shade9, and names such as shade15 slot in between shade1 and shade2.
// The first byte is opacity: FF is solid, 00 is fully transparent, and the C0 of trans_dark is
// 192/255, about 75%. Dimmed variants further down repeat their base's RGB digits as literals, so
// a change to lila_soft does not reach lila_soft_off.
shade0 = 0xFF000000
shade05 = 0xFF1A1A1A
shade1 = 0xFF1F1F1F
shade15 = 0xFF232323
shade2 = 0xFF2D2D2D
shade3 = 0xFF3D3D3D
shade4 = 0xFF535353
shade41 = 0xFF606060
shade5 = 0xFF909090
shade6 = 0xFFB3B3B3
shade7 = 0xFFD3D3D3
shade8 = 0xFFE3E3E3
shade9 = 0xFFFFFFFF
invisible = 0x00000000
trans_dark = 0xC0202020
trans_light = 0x77FFFFFF

# colour accents
gold = 0xFFE3C37C
purple = 0xFFB27ED3
lila_soft = 0xFF989FFA
lila_soft_off = 0x66989FFA // lila_soft, dimmed
lila_dark = 0xFF363E9B
dark_blue = 0xFF0433FF
light_blue = 0xFF0096FF
blurkis = 0xFF099CCD
tuerkis = 0xFF5DB99E
patrol = 0xFF009193
green = 0xFF59AA68
green_dark = 0xFF1C8300
green_light = 0xFF83CA3D
yellow = 0xFFE9C544
orange = 0xFFFE8002
red = 0xFFD45846
alarm_red = 0xFFFF0000
rose = 0xFFFF7E79
bright_green = 0xFF62FF22
dialog_green = 0xFF92FF65
dialog_red = 0xFFFF9A36
pack_off_green = 0x5592FF65 // dialog_green, dimmed

# text
text_disabled = shade3
text_off = shade4
text_normal = shade5
text_on = shade6

# symbols
symb_disabled = text_disabled
symb_off = text_off
symb_normal = text_normal
symb_on = text_on

# choices
dot_on_clr = shade7
dot_off_clr = shade41

# settings
choice_on = 0xEE92FF65

# sliders
slider_selected = lila_soft
slider_selected_off = lila_soft_off
slider_selected_text = slider_selected
slider_normal_text = text_normal
bar_slider_val = shade41
bar_slider_back = shade15
bar_slider_grab = shade7

# ATV sliders
atv_pie_clr = slider_selected
atv_zero_clr = shade3
atv_disabled_clr = shade2

# effect symbols
fx_sel_clr = gold
fx_sel_off_clr = 0x88E3C37C // gold, half transparent
fx_label_off_clr = shade4
fx_label_on_clr = gold
fx_label_clr_rack = shade6
fx_symb_clr = shade3

# modulation sources
mod_src_value = shade5
mod_sel = gold
mod_normal = text_on

# timbre dot and mini activation
timbre_dot_sel_frame = gold
mini_act_sel_frame = gold
mini_act_clr = shade5

# lane editing
link_symb_clr = dialog_red

# remove cross
remove_cross_active = red
remove_cross_hoovered = rose
remove_cross_clicked = 0xFFFF0000

# selection indicator
sel_indicator_default = shade7
slider_sel_indicator = slider_selected
mod_sel_indicator = gold

# editor panel
panel_back_clr = 0xFF131313
resize_grab_light = shade5
resize_grab_dark = shade2

# pop-up menu
popup_back_clr = shade1
popup_back_highlighted = shade3
popup_text_normal = text_normal
popup_text_highlighted = text_on
popup_tick_clr = green_light

# alert box
alert_icon_clr = shade3
