#include "screens/lanes/colour_chooser.h"

#include "uikit/look/named_colour.h"
#include "widgets/popups.h"

namespace zent {
namespace {

constexpr int CHOOSER_SIZE = 200;
constexpr int EDGE_GAP = 4;
constexpr int BOX_BACKGROUND_COLOUR_ID = 1;
constexpr int BOX_ACCENT_COLOUR_ID = 3;

/// The framework's own launcher would keep the box alive after the editor has closed.
struct ChooserBox {
    ChooserBox(juce::Colour initial, juce::Rectangle<int> screen_area)
        : chooser(initial), box(chooser, screen_area, nullptr) {}

    ColourChooser chooser;
    juce::CallOutBox box;
};

} // namespace

ColourChooser::ColourChooser(juce::Colour initial)
    : ColourSelector(showAlphaChannel | showColourAtTop | editableColour | showColourspace, EDGE_GAP) {
    setCurrentColour(initial, juce::dontSendNotification);
    setColour(backgroundColourId, NamedColour("panel_back_clr").get());
    setSize(CHOOSER_SIZE, CHOOSER_SIZE);
}

ColourChooser::~ColourChooser() {
    _on_clr_changed.emit(getCurrentColour());
}

void choose_colour(Popups& popups, Receiver& owner, const juce::Component& target, juce::Colour initial,
                   std::function<void(juce::Colour)> on_chosen) {
    auto& popup = popups.keep(std::make_unique<ChooserBox>(initial, target.getScreenBounds()));
    popup.chooser._on_clr_changed.connect(&owner, popups.guard(owner, [initial, on_chosen](juce::Colour colour) {
        if (colour != initial)
            on_chosen(colour);
    }));

    // What these two govern is the look's business.
    popup.box.setColour(BOX_BACKGROUND_COLOUR_ID, NamedColour("panel_back_clr").get());
    popup.box.setColour(BOX_ACCENT_COLOUR_ID, NamedColour("red").get());

    auto close = popups.guard(owner, [&popups, &popup](int) { popups.close(&popup); });
    popup.box.setVisible(true);
    popup.box.enterModalState(true, juce::ModalCallbackFunction::create(std::move(close)));
}

} // namespace zent
