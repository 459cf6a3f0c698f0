#include "widgets/mod_pages/parts/rate_controls.h"

#include "state/zent_undo_manager.h"
#include "uikit/controls/text_buttons.h"
#include "uikit/sliders/labeled_slider.h"

#include <cmath>

namespace zent {
namespace {

constexpr int MAX_EXPONENT = 4;

/// A factor does not come back exactly from its skewed range.
constexpr float FACTOR_TOLERANCE = 1e-5f;

constexpr float SECONDS_PER_MINUTE = 60.0f;
constexpr int FIRST_MENU_RATE = 60;
constexpr int LAST_MENU_RATE = 199;
constexpr int RATE_MENU_COLUMNS = 14;
constexpr float MENU_FREQUENCIES_HZ[] = {0.001f, 0.002f, 0.005f, 0.01f, 0.02f, 0.05f, 0.1f, 0.2f, 0.3f, 0.4f,
                                         0.5f,   0.6f,   0.7f,   0.8f,  0.9f,  1.0f,  1.5f, 2.0f, 2.5f};

float factor_of(int exponent) {
    return std::ldexp(1.0f, exponent);
}

/// Without trailing zeros.
juce::String rounded_text(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return juce::String(std::round(value * scale) / scale);
}

} // namespace

juce::String factor_button_id(int exponent) {
    return (exponent < 0 ? "fact_" : "fact") + juce::String(std::abs(exponent));
}

RateControls::RateControls(SourcePage& source_page)
    : page(source_page), sync_on(page.param("sync_on")), factor(page.param("factor")), rate(page.param("rate")) {
    if (auto* slider = page.kit.get<LabeledSlider>("slider_rate"))
        slider->slider.observer._on_mouse_down.connect(this, &RateControls::release_sync);
    if (auto* label = page.kit.get<TextLabel>("rate_label"))
        label->observer._on_mouse_down.connect(this, &RateControls::show_rate_menu);
    if (auto* label = page.kit.get<TextLabel>("freq_label"))
        label->observer._on_mouse_down.connect(this, &RateControls::show_frequency_menu);
    for (int exponent = -MAX_EXPONENT; exponent <= MAX_EXPONENT; ++exponent)
        if (auto* button = page.kit.get<TextToggleButton>(factor_button_id(exponent)))
            button->observer._on_mouse_up.connect(this, [this, exponent] { set_factor(exponent); });

    page.follow(*rate, [this] { update_rate_labels(); });
    page.follow(*factor, [this] { update_factor_buttons(); });
}

void RateControls::set_greyed(bool greyed) {
    const auto set_colour = [&](const juce::String& id, const char* key, const char* normal,
                                const char* grey = "shade3") {
        if (auto* widget = page.kit.get<Layoutable>(id))
            widget->set_string_param(key, greyed ? grey : normal);
    };
    const auto set_button_colours = [&](const juce::String& id) {
        set_colour(id, "on_clr", "choice_on");
        set_colour(id, "off_clr", "text_off");
    };

    for (const auto* label : {"rate", "rate_label", "rate_eq", "freq_label", "rate_hz"})
        set_colour(label, "text_clr", "shade5");
    set_colour("slider_rate", "bar_clr", "shade5");
    set_colour("slider_rate", "grab_clr", "bar_slider_grab", "shade4");
    set_button_colours("sync_on");
    for (int exponent = -MAX_EXPONENT; exponent <= MAX_EXPONENT; ++exponent)
        set_button_colours(factor_button_id(exponent));
    page.repaint();
}

void RateControls::begin_edit(const juce::String& what) {
    page.services.undo_manager.begin_transaction("change " + page.tree.getType().toString() + " " + what);
}

/// While sync is on, the source keeps overwriting the rate with the host's tempo.
void RateControls::release_sync() {
    if (sync_on->get_choice_index() == 1)
        sync_on->set_choice_index(0);
}

void RateControls::choose_rate(const juce::String& what, float cycles_per_minute) {
    begin_edit(what);
    release_sync();
    rate->set_value(cycles_per_minute);
    page.services.undo_manager.end_transaction();
}

void RateControls::set_factor(int exponent) {
    begin_edit("factor");
    factor->set_value(factor_of(exponent));
    page.services.undo_manager.end_transaction();
}

void RateControls::update_rate_labels() {
    const double cycles_per_minute = rate->get_unmodulated_value();
    if (auto* label = page.kit.get<TextLabel>("rate_label"))
        label->set_text(rounded_text(cycles_per_minute, 2));
    if (auto* label = page.kit.get<TextLabel>("freq_label"))
        label->set_text(rounded_text(cycles_per_minute / SECONDS_PER_MINUTE, 3));
}

void RateControls::update_factor_buttons() {
    for (int exponent = -MAX_EXPONENT; exponent <= MAX_EXPONENT; ++exponent)
        if (auto* button = page.kit.get<TextToggleButton>(factor_button_id(exponent)))
            button->setToggleState(std::abs(factor_of(exponent) - factor->get_unmodulated_value()) < FACTOR_TOLERANCE,
                                   juce::dontSendNotification);
}

void RateControls::show_rate_menu() {
    juce::PopupMenu menu;
    for (int per_minute = FIRST_MENU_RATE; per_minute <= LAST_MENU_RATE; ++per_minute)
        menu.addItem(juce::String(per_minute),
                     [this, per_minute] { choose_rate("rate", static_cast<float>(per_minute)); });
    page.show_menu(menu, page.menu_at_mouse().withMinimumNumColumns(RATE_MENU_COLUMNS));
}

void RateControls::show_frequency_menu() {
    juce::PopupMenu menu;
    for (const float hz : MENU_FREQUENCIES_HZ)
        menu.addItem(rounded_text(hz, 3), [this, hz] { choose_rate("frequency", hz * SECONDS_PER_MINUTE); });
    page.show_menu(menu, page.menu_at_mouse());
}

} // namespace zent
