/*
 * Lets the screens reach widgets through the editor's kit, by an id looked up at each call, and
 * ties their handlers and menus to the screen's own lifetime.
 */
#include "screens/editor/tarvo_uix.h"

#include "patches/lane_exchange.h"
#include "processor/tarvo_model.h"
#include "screens/editor/tarvo_ui.h"
#include "uikit/controls/text_label.h"

namespace zent {

TarvoUix::TarvoUix(TarvoUi& ui) : editor(ui), model(ui.model) {}

UiKit* TarvoUix::ui_kit() const {
    return &editor.kit;
}

void TarvoUix::on_press(const juce::String& id, std::function<void()> handler) {
    // An id that yields no such widget gets no handler, and the set-up goes on.
    if (auto* widget = get<Layoutable>(id))
        widget->observer._on_mouse_down.connect(this, std::move(handler));
}

void TarvoUix::show_text(const juce::String& label_id, const juce::String& text) const {
    if (auto* label = get<TextLabel>(label_id))
        label->set_text(text);
}

void TarvoUix::show_menu_at_mouse(const juce::PopupMenu& menu, int min_columns) {
    const auto options = juce::PopupMenu::Options().withMousePosition().withMinimumNumColumns(min_columns);
    editor.popups.show_menu(menu, options.withDeletionCheck(editor), *this);
}

LaneExchange TarvoUix::lane_exchange() const {
    // The error callback holds this screen's address, so the exchange must not be used after the
    // screen is gone.
    return {model.get_lane_access(), [this](const juce::String& text) { editor.show_error(text); }};
}

} // namespace zent
