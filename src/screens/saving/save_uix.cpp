#include "screens/saving/save_uix.h"

#include "patches/content_folders.h"
#include "platform/data_roots.h"
#include "processor/tarvo_model.h"
#include "screens/dialogs/file_exists_dialog.h"
#include "screens/editor/tarvo_ui.h"
#include "screens/side_bar_uix.h"
#include "state/the_state.h"
#include "uikit/controls/text_buttons.h"
#include "uikit/controls/text_label.h"
#include "vocabulary/product.h"
#include "vocabulary/settings_keys.h"

#include <algorithm>

namespace zent {
namespace {

using Browser = juce::FileBrowserComponent;

constexpr auto NAME_CHARACTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz _0123456789.+-";
constexpr float MAX_NAME_LENGTH = 36.0f;

juce::String patch_wildcard() {
    return juce::String("*") + PATCH_FILE_EXTENSION;
}

} // namespace

void SaveUix::connect_widgets() {
    on_press("patch_prev", [this] { step_patch(false); });
    on_press("patch_next", [this] { step_patch(true); });
    on_press("save_patch", [this] { save_patch(); });
    on_press("patch_burger", [this] { show_patch_menu(); });
    on_press("init", [this] { load_init_patch_keeping_mark(); });
    on_press("content_warn", [this] { register_pack(); });

    model.state->_on_patch_name_change.connect(this, &SaveUix::show_patch_name);
    if (auto* field = get<TextLabel>("patch_name"))
        field->_on_text_edited.connect(this, [this](const juce::String& text) {
            model.state->set_patch_name(text, true);
            show_patch_name();
        });
}

void SaveUix::sync_from_model() {
    set_up_name_field();
}

void SaveUix::on_timer() {
    const juce::String colour = model.state->is_dirty() ? "dialog_red" : "shade5";
    if (auto* button = get<TextActionButton>("save_patch"); button != nullptr && button->text_clr.name != colour) {
        button->text_clr.name = colour;
        button->repaint();
    }
}

void SaveUix::set_up_name_field() {
    if (auto* field = get<TextLabel>("patch_name")) {
        field->allowed_chars = NAME_CHARACTERS;
        field->max_len = MAX_NAME_LENGTH;
    }
    show_patch_name();
}

void SaveUix::show_patch_name() {
    show_text("patch_name", model.state->get_patch_name());
}

void SaveUix::load_patch(const juce::File& file) {
    const auto outcome = model.try_load_patch(file, true);
    if (outcome == PatchLoad::loaded)
        editor.write("Preset " + model.state->get_patch_name() + " has been imported from " + file.getFullPathName());
    else
        report_failed_load(file, outcome);
    remember_chooser_folder(file);
}

void SaveUix::report_failed_load(const juce::File& file, PatchLoad outcome) {
    // A file that was read but holds no patch has been reported as such, and that is what the user must read.
    if (outcome == PatchLoad::unreadable)
        editor.show_error("Can't access file " + file.getFullPathName());
}

void SaveUix::choose_and_load_patch() {
    editor.choosers.choose(
        {"Load Preset", get_chooser_folder(), patch_wildcard(), Browser::openMode | Browser::canSelectFiles}, *this,
        [this](const juce::File& file) { load_patch(file); });
}

void SaveUix::save_patch() {
    ask_before_overwrite(patch_file_in(model.get_user_patch_save_dir(), model.state->get_patch_name()),
                         [this](const juce::File& file) { model.save_patch(file); });
}

void SaveUix::ask_before_overwrite(const juce::File& file, std::function<void(const juce::File&)> write) {
    if (file.existsAsFile())
        editor.get_file_exists_dialog().ask(file, std::move(write));
    else
        write(file);
}

void SaveUix::export_patch() {
    const auto name = model.state->get_patch_name();
    // A loaded patch may lie in a folder that is not the user's to write, such as the factory content.
    const auto& last = model.ui_state.export_folder.get();
    const auto folder = last.isDirectory() ? last : model.get_user_patch_save_dir();
    const auto stem = patch_file_in(folder, name).getFileNameWithoutExtension();

    // Without "./", JUCE would take a name that starts with "~" for a path.
    const auto proposal = folder.getNonexistentChildFile("./" + stem, PATCH_FILE_EXTENSION, true);
    const int flags = Browser::saveMode | Browser::canSelectFiles | Browser::warnAboutOverwriting;
    editor.choosers.choose({"Save Patch " + name, proposal, patch_wildcard(), flags}, *this,
                           [this](const juce::File& file) {
                               if (file.hasFileExtension(PATCH_FILE_EXTENSION))
                                   return export_to(file);

                               // The chooser has warned about another name than the one that is written.
                               ask_before_overwrite(juce::File(file.getFullPathName() + PATCH_FILE_EXTENSION),
                                                    [this](const juce::File& target) { export_to(target); });
                           });
}

void SaveUix::export_to(const juce::File& file) {
    // A folder that refused the save, such as the factory content, is not proposed for the next export.
    if (model.save_patch(file)) {
        editor.show_message("Current state has been exported as file '" + file.getFullPathName() + "'");
        model.ui_state.export_folder.set(file.getParentDirectory());
    }
    remember_chooser_folder(file);
}

void SaveUix::step_patch(bool next) {
    const auto* side_bar = get_uix<SideBarUix>();
    if (side_bar == nullptr)
        return;

    auto list = side_bar->get_selection();
    if (list.isEmpty())
        list =
            model.list_all_patches(false, false, !editor.settings()->getBoolValue(SORT_PATCHES_STRICTLY_ALPHABETICAL));

    const int count = list.size();
    const int step = next ? 1 : count - 1;
    const auto* current = std::ranges::find(list, model.state->patch_file, &PatchEntry::file);
    int index = current != list.end() ? static_cast<int>(current - list.begin()) + step : 0;

    // Files that are gone or damaged are passed over.
    for (int tries = 0; tries < count; ++tries, index += step) {
        index %= count;
        const auto file = list[index].file;
        if (file.existsAsFile() && model.load_patch(file, true))
            return;
    }
}

void SaveUix::load_init_patch_keeping_mark() {
    const bool was_dirty = model.state->is_dirty();
    model.load_init_patch();

    // At once: a mark set later would write over a change made in the meantime. An init patch that loaded without
    // part of itself stays unsaved, whatever the mark was before, or saving would make that loss final without a word.
    model.state->set_dirty(was_dirty || model.state->is_dirty());
}

juce::File SaveUix::get_chooser_folder() const {
    const auto& last = model.ui_state.chooser_folder.get();
    return last.isDirectory() ? last : user_documents_root();
}

void SaveUix::remember_chooser_folder(const juce::File& file) {
    if (const auto folder = file.getParentDirectory(); folder.isDirectory())
        model.ui_state.chooser_folder.set(folder);
}

} // namespace zent
