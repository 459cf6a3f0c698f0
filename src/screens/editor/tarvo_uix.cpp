#include "screens/editor/tarvo_uix.h"

#include "screens/editor/tarvo_ui.h"

namespace zent {

TarvoUix::TarvoUix(TarvoUi& ui) : editor(ui), model(ui.model) {}

UiKit* TarvoUix::ui_kit() const {
    return &editor.kit;
}

void TarvoUix::on_press(const juce::String& id, std::function<void()> handler) {
    if (auto* widget = get<Layoutable>(id))
        widget->observer._on_mouse_down.connect(this, std::move(handler));
}

} // namespace zent
