/*
 * Assembles the editor in a fixed order: widgets are registered, placed by the layout and bound to
 * the parameters before any screen is created and wired, so the hooks find them ready. Afterwards
 * it passes timer ticks and rebinding on to the screens. Errors and messages for the user go to
 * the log and the message strip alike.
 */
#include "screens/editor/tarvo_ui.h"

#include "platform/shell.h"
#include "processor/tarvo_model.h"
#include "processor/tarvo_processor.h"
#include "screens/dialogs/dirs_select_dialog.h"
#include "screens/dialogs/file_exists_dialog.h"
#include "uikit/look/framework_colours.h"
#include "uikit/opengl/ogl_layout.h"
#include "uikit/sliders/labeled_slider.h"

namespace zent {

namespace {

/// The panel's colour, lit from the top centre.
void paint_background(juce::Graphics& g, OGL_Layout& root) {
    const auto panel = root.back_clr.get();
    // Only a fully transparent panel keeps a transparent centre; a half transparent one gets an
    // opaque centre.
    const auto lit = panel.withMultipliedLightness(2.0f).withAlpha(panel.isTransparent() ? 0.0f : 1.0f);
    const auto area = root.getLocalBounds().toFloat();
    // The gradient is radial and reaches the panel's colour one full height away from the middle
    // of the top edge.
    g.setGradientFill({lit, area.getCentreX(), 0.0f, panel, area.getCentreX(), area.getBottom(), true});
    g.fillAll();
}

// The length check matters, as containsAnyOf() alone would also accept "Speed" for its S.
bool is_envelope_stage(const juce::String& label) {
    return label.length() == 1 && label.containsAnyOf("ADSR");
}

} // namespace

TarvoUi::TarvoUi(TarvoProcessor& owning_processor)
    : PluginUi(owning_processor), processor(owning_processor), model(owning_processor.get_tarvo_model()) {
    write("TarvoUi ctor");
    create_widgets();
    // Needs the root that create_widgets() has just made.
    set_master_paint();
    start_layout();
    bind_widgets();

    create_screens();
    for (const auto& screen : screens) {
        screen->connect_model();
        screen->connect_ui_state();
        screen->connect_widgets();
        screen->sync_from_model();
    }

    update_slider_name();
    set_framework_colours();
    // The base started the timer before any screen existed; until this is set, ticks are dropped.
    is_set_up = true;
}

TarvoUi::~TarvoUi() {
    // The base closes the popups too, but by then the choosers and dialogs of this class are gone.
    popups.close_all();
    write("TarvoUi dtor ...");
    unlink_all();

    // The screens refer to this class, so they cannot wait for the base.
    screens.clear();
}

void TarvoUi::set_master_paint() {
    if (auto* root = kit.get<OGL_Layout>("ogl_master"))
        root->paint_callback = paint_background;
}

void TarvoUi::bind_widgets() {
    kit.sync_all({}, services.param_registry);
}

void TarvoUi::rebind_widgets() {
    // Binding comes first, so that the screens' on_rebind() works on bound widgets.
    bind_widgets();
    for (const auto& screen : screens)
        screen->on_rebind();
}

void TarvoUi::on_timer() {
    if (is_set_up)
        for (const auto& screen : screens)
            screen->on_timer();
}

void TarvoUi::update_slider_name() {
    auto& selection = get_selection_group(SLIDER_GROUP)->_the_selected;
    juce::String name;

    // Without a selection, or with one of another type, the name stays empty and the label is
    // cleared.
    if (const auto* slider = dynamic_cast<LabeledSlider*>(selection.get())) {
        name = slider->label.text;
        // isShowing() is also false when a parent is hidden. A slider without a label text keeps
        // the selection, as the steps do.
        if (!slider->isShowing() && name.isNotEmpty() && !name.startsWith("Step ")) {
            selection.set(nullptr);
            name.clear();
        }
    }

    // "A" becomes "ADSR: A", and "Cutoff" becomes "CUTOFF".
    if (auto* label = kit.get<TextLabel>("crt_slider_name"))
        label->set_text((is_envelope_stage(name) ? "ADSR: " + name : name).toUpperCase());
}

DirsSelectDialog& TarvoUi::get_dirs_select_dialog() {
    if (dirs_select_dialog == nullptr)
        dirs_select_dialog = std::make_unique<DirsSelectDialog>(*this, choosers);
    return *dirs_select_dialog;
}

FileExistsDialog& TarvoUi::get_file_exists_dialog() {
    if (file_exists_dialog == nullptr)
        file_exists_dialog = std::make_unique<FileExistsDialog>(*this);
    return *file_exists_dialog;
}

void TarvoUi::show_error(const juce::String& text) {
    error(text);
    services.user_message.post_error(text);
}

void TarvoUi::show_message(const juce::String& text) {
    write(text);
    services.user_message.post_info(text);
}

void TarvoUi::open_for_user(const juce::File& file, const juce::String& what) {
    // The file browser is tried only after opening has failed. A folder does not pass
    // existsAsFile() and goes straight to the error.
    if (file.existsAsFile() && (open_file(file) || reveal_file(file)))
        return;
    error("Can't open " + what + ": " + file.getFullPathName());
    services.user_message.post_error("Can't open " + what + " (" + file.getFullPathName() + ")");
}

void TarvoUi::reveal_for_user(const juce::File& file, const juce::String& what) {
    // Unlike opening, this accepts a folder as well.
    if (file.exists() && reveal_file(file))
        return;
    error("Can't show " + what + ": " + file.getFullPathName());
    services.user_message.post_error("Can't show " + what + " (" + file.getFullPathName() + ")");
}

std::unique_ptr<juce::AudioProcessorEditor> make_tarvo_ui(TarvoProcessor& processor) {
    return std::make_unique<TarvoUi>(processor);
}

} // namespace zent
