/*
 * Builds the sub-preset menu of one page and carries out what is picked in it. `show` opens what
 * `build_menu` makes, and the menu's items lead either to `apply` or, through the name dialog of
 * `ask_for_name`, to `save_preset`. Saving and applying both resolve control ids with `find_param`
 * at that moment, so a control that has been bound anew is read and set through its present
 * parameter.
 */
#include "widgets/sub_preset_menu.h"

#include "core/log.h"
#include "core/user_message.h"
#include "params/plugin_param.h"
#include "storage/locations.h"
#include "uikit/controls/choice_widget.h"
#include "uikit/look/framework_colours.h"
#include "uikit/sliders/labeled_slider.h"
#include "uikit/ui_kit.h"
#include "widgets/popups.h"

namespace zent {
namespace {

constexpr const char* NAME_FIELD = "preset_name";
// Removed after the typed text is put in upper case: `my "pad" [1]` is saved as `MY PAD 1`.
constexpr const char* CHARACTERS_NOT_IN_NAMES = "[]',.\"";
constexpr int OK_RESULT = 1;
// Nothing compares with this value. The dialog's callback saves on `OK_RESULT` alone, so a modal
// state that ends with 0 counts as cancelled too.
constexpr int CANCEL_RESULT = -1;

// A name that is not in the list gives a page without controls, for which `save_preset` collects
// no values.
SubPresetPage find_page(const juce::String& name) {
    const auto& pages = sub_preset_pages();
    const auto found = std::ranges::find(pages, name, &SubPresetPage::name);
    return found != pages.end() ? *found : SubPresetPage{name, {}};
}

// Looked up for each menu that is built, so the file takes effect at the next opening. Its
// contents do not matter, and a folder of that name does not count.
bool is_developer() {
    return user_data_dir().getChildFile("developer").existsAsFile();
}

std::unique_ptr<juce::AlertWindow> make_name_dialog(const juce::String& title, juce::Component* menu_button) {
    set_framework_colours(); // The decomposer's window leaves its own behind.
    auto dialog = std::make_unique<juce::AlertWindow>(
        title, "ENTER THE NAME OF THE PRESET:", juce::MessageBoxIconType::QuestionIcon, menu_button);
    dialog->setColour(juce::AlertWindow::backgroundColourId, NamedColour("panel_back_clr").get());
    dialog->setColour(juce::AlertWindow::textColourId, NamedColour("shade6").get());
    dialog->setColour(juce::AlertWindow::outlineColourId, NamedColour("shade3").get());
    dialog->addTextEditor(NAME_FIELD, "NEW PRESET");
    dialog->addButton("OK", OK_RESULT, juce::KeyPress(juce::KeyPress::returnKey));
    dialog->addButton("CANCEL", CANCEL_RESULT);
    return dialog;
}

} // namespace

const std::vector<SubPresetPage>& sub_preset_pages() {
    // Built on the first call and kept, so the returned reference stays valid. An id such as
    // `dry_wet` stands on several pages and means something only together with the page's name and
    // kit.
    static const std::vector<SubPresetPage> pages = {
        {"GRAINS",
         {"grain_size", "grain_density", "grain_skew", "pos_jitter", "emit_jitter", "length_adjust", "grain_sync"}},
        {"ADSR", {"slider_A", "slider_D", "slider_S", "slider_R", "slider_ratio_A", "slider_ratio_DR"}},
        {"DELAY", {"dry_wet", "delay_time", "delay_hp", "delay_lp", "delay_pp", "delay_sync", "fb"}},
        {"PHASER", {"dry_wet", "cen_freq", "lfo_rate", "lfo_depth", "fb"}},
        {"CLOUDS", {"dry_wet", "size", "space", "lush", "early"}},
        {"CHORUS", {"dry_wet", "depth", "speed", "fb", "thick"}},
        {"REVERB", {"dry_wet", "size", "width", "damp"}},
        {"SHIMMER", {"dry_wet", "size", "cutoff", "reso", "pitch"}},
    };
    return pages;
}

// The page is copied, but the kit is held by reference and has to outlive this menu.
SubPresetMenu::SubPresetMenu(const Services& editor_services, const juce::String& page_name, const UiKit& page_kit)
    : user_store(user_sub_presets_file()), factory_store(factory_sub_presets_file()), services(editor_services),
      page(find_page(page_name)), kit(page_kit) {}

SubPresetMenu::~SubPresetMenu() {
    services.popups.close(name_dialog.getComponent());
}

void SubPresetMenu::show(juce::Component& menu_button) {
    services.popups.show_menu(build_menu(menu_button),
                              juce::PopupMenu::Options().withMousePosition().withDeletionCheck(menu_button), *this);
}

juce::PopupMenu SubPresetMenu::build_menu(juce::Component& menu_button) {
    juce::PopupMenu menu;
    // The item runs after this function has returned. It may refer to `store`, which is a member,
    // but the button can be deleted while the menu is open, so it is held by a pointer that then
    // turns null.
    const auto add_save_item = [&](const char* text, SubPresetStore& store) {
        menu.addItem(text, [this, &store, button = juce::Component::SafePointer<juce::Component>(&menu_button)] {
            ask_for_name(store, button);
        });
        menu.addSeparator();
    };

    if (is_developer())
        add_save_item("SAVE IN FACTORY LIB", factory_store);
    add_save_item("SAVE SUB-PRESET AS ...", user_store);
    add_presets(menu, factory_store.get_presets(page.name));

    // With one factory and one user preset, a developer sees: save, line, save, line, factory
    // preset, line, user preset. JUCE adds no separator straight after another, so an empty
    // factory list leaves no double line.
    if (const auto own = user_store.get_presets(page.name); !own.isEmpty()) {
        menu.addSeparator();
        add_presets(menu, own);
    }
    return menu;
}

// Each item captures its preset by value, because the array is a temporary of `build_menu` and is
// gone when the item is picked.
void SubPresetMenu::add_presets(juce::PopupMenu& menu, const juce::Array<SubPreset>& presets) {
    for (const auto& preset : presets)
        if (preset.is_valid())
            menu.addItem(preset.preset_name, [this, preset] { apply(preset); });
}

// One lookup, so that only a control that is missing altogether is logged.
std::shared_ptr<PluginParam> SubPresetMenu::find_param(const juce::String& id) const {
    // A cast of null gives null, so an unknown id falls through all three casts to the log. A
    // control that is found returns its parameter as it is, even if that is null.
    auto* control = kit.find(id);
    if (const auto* slider = dynamic_cast<LabeledSlider*>(control))
        return slider->get_param();
    if (const auto* button = dynamic_cast<SyncableButton*>(control))
        return button->get_param();
    if (const auto* choice = dynamic_cast<ChoiceWidget*>(control))
        return choice->get_param();
    LogFile::static_error("uikit " + id + " failed");
    return nullptr;
}

void SubPresetMenu::ask_for_name(SubPresetStore& store, juce::Component* menu_button) {
    services.popups.close(name_dialog.getComponent());
    // `popups` takes over the dialog. The menu keeps only a weak pointer, which turns null when
    // the dialog is deleted.
    name_dialog = &services.popups.keep(make_name_dialog(page.name, menu_button));

    // The callback holds its own copy of the pointer, so it closes the dialog it belongs to even
    // if `name_dialog` has moved on to a newer one.
    const auto on_closed = [this, &store, dialog = name_dialog](int result) {
        if (dialog == nullptr)
            return;

        // Read before the dialog is closed, since it may not exist afterwards.
        const auto typed = dialog->getTextEditorContents(NAME_FIELD);
        services.popups.close(dialog.getComponent());
        if (result == OK_RESULT)
            save_preset(store, typed.toUpperCase().removeCharacters(CHARACTERS_NOT_IN_NAMES));
    };
    name_dialog->enterModalState(true, juce::ModalCallbackFunction::create(services.popups.guard(*this, on_closed)));
}

void SubPresetMenu::save_preset(SubPresetStore& store, const juce::String& preset_name) {
    SubPreset preset{page.name, preset_name, {}, {}};
    // `ids` and `values` run in parallel. A control without a parameter is left out of both, so
    // the remaining pairs still match.
    for (const auto& id : page.control_ids) {
        if (const auto param = find_param(id)) {
            preset.ids.add(id);
            preset.values.add(param->get_unmodulated_value());
        }
    }

    if (const auto result = store.add(preset); result.failed())
        services.user_message.post_error("The sub-preset was not saved. " + result.getErrorMessage());
}

void SubPresetMenu::apply(const SubPreset& preset) {
    preset.apply(
        page.control_ids, [this](const juce::String& id) { return find_param(id); }, services.undo_manager);
}

} // namespace zent
