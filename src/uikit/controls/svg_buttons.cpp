/*
 * Turns one white symbol, or a pair, into the eight pictures that a JUCE drawable button shows for
 * its states, and reports presses through signals. The pictures are built at construction and
 * checked again on resizing, but are made anew only when a colour or the off symbol differs from
 * the last build. A press emits `on_click`, then runs JUCE's own handling, then emits
 * `after_click`.
 */
#include "uikit/controls/svg_buttons.h"

#include "uikit/look/drawing.h"
#include "uikit/look/pictures.h"

namespace zent {

namespace {

// `replaceColour` changes a drawable in place, so the shared symbol is copied first and stays
// white for the next colour. Parts in other colours keep them.
std::unique_ptr<juce::Drawable> tinted(const juce::Drawable& symbol, juce::Colour colour) {
    auto copy = symbol.createCopy();
    copy->replaceColour(juce::Colours::white, colour);
    return copy;
}

} // namespace

SvgActionButton::SvgActionButton(UiOwner& ui_owner, std::shared_ptr<juce::Drawable> symbol)
    : juce::DrawableButton({}, ImageFitted), Layoutable(ui_owner, *this), SyncableButton(*this, *this),
      drawable(std::move(symbol)) {
    add_string_param("on_clr", symb_on);
    add_string_param("off_clr", symb_off);
    add_string_param("disabled_clr", symb_disabled);
    add_string_param("tooltip_off", tooltip_off);
    onStateChange = [this] {
        if (getState() != buttonOver)
            on_toggle_state_change.emit(getToggleState());
    };
    build_images(nullptr);
}

SvgActionButton::SvgActionButton(UiOwner& ui_owner, const void* svg_bytes, size_t num_bytes)
    : SvgActionButton(ui_owner, juce::Drawable::createFromImageData(svg_bytes, num_bytes)) {}

SvgActionButton::~SvgActionButton() {
    unlink_all();
    // The handler emits through a member signal, and members are destroyed before the JUCE base
    // that calls it.
    onStateChange = nullptr;
}

void SvgActionButton::rebuild_images() {
    build_images(nullptr);
}

void SvgActionButton::build_images(const juce::Drawable* off_symbol) {
    // JUCE calls `resized` whenever it swaps the image, so this runs on every hover.
    const Recipe recipe{symb_on.get(), symb_off.get(), symb_disabled.get(), off_symbol};
    if (drawable == nullptr || rebuilding || built == recipe)
        return;

    // `setImages` leads back here through `resized`, and this flag ends that inner call at the
    // check above.
    const juce::ScopedValueSetter scope(rebuilding, true);
    built = recipe;

    // While it is held down, a single symbol shows the colour of the state it is about to take.
    const auto& on = *drawable;
    const auto& off = off_symbol != nullptr ? *off_symbol : on;
    const auto bright_on = highlighted(recipe.on);
    const auto bright_off = highlighted(recipe.off);
    const auto down_while_off = off_symbol != nullptr ? bright_off : bright_on;
    const auto down_while_on = off_symbol != nullptr ? bright_on : bright_off;
    // JUCE takes copies, so the tinted drawables may die with this statement.
    setImages(tinted(off, recipe.off).get(), tinted(off, bright_off).get(), tinted(off, down_while_off).get(),
              tinted(off, recipe.disabled).get(), tinted(on, recipe.on).get(), tinted(on, bright_on).get(),
              tinted(on, down_while_on).get(), tinted(on, recipe.disabled).get());
}

juce::String SvgActionButton::get_tooltip() const {
    return !getToggleState() && tooltip_off.isNotEmpty() ? tooltip_off : tooltip;
}

void SvgActionButton::resized() {
    juce::DrawableButton::resized();
    rebuild_images();
}

void SvgActionButton::mouseDown(const juce::MouseEvent& event) {
    // A handler may delete the button, so `alive` is tested before each further use. On a toggle
    // button that was off, `on_click` carries false and `after_click` true, because
    // `setTriggeredOnMouseDown` puts the flip inside the base call.
    const SafePointer<juce::Component> alive(this);
    on_click.emit(getToggleState(), event);
    if (alive != nullptr)
        juce::DrawableButton::mouseDown(event);
    if (alive != nullptr)
        after_click.emit(getToggleState());
}

void SvgActionButton::paintButton(juce::Graphics& g, bool, bool) {
    paint_frame(g);
}

SvgToggleButton::SvgToggleButton(UiOwner& ui_owner, std::shared_ptr<juce::Drawable> on_symbol,
                                 std::shared_ptr<juce::Drawable> off_symbol)
    : SvgActionButton(ui_owner, std::move(on_symbol)), drawable_off(std::move(off_symbol)) {
    setClickingTogglesState(true);
    setTriggeredOnMouseDown(true);
}

PowerButton::PowerButton(UiOwner& ui_owner) : SvgToggleButton(ui_owner, load_binary_svg("power_svg")) {}

PlusButton::PlusButton(UiOwner& ui_owner) : SvgActionButton(ui_owner, load_binary_svg("plus_svg")) {}

} // namespace zent
