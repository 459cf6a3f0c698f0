// Takes the pictures of the editor for the documentation. scripts/screenshots runs it on a display of its own.

#include "core/tree_helpers.h"
#include "effects/fx_registry.h"
#include "effects/fx_strip_state.h"
#include "modulation/mod_src_registry.h"
#include "modulation/mod_strip_state.h"
#include "patches/content_folders.h"
#include "screens/dialogs/dirs_select_dialog.h"
#include "screens/dialogs/file_exists_dialog.h"
#include "screens/dialogs/progress_overlay.h"
#include "screens/main_tab_uix.h"
#include "storage/locations.h"
#include "studio.h"
#include "toolkit/sandbox.h"
#include "uikit/sliders/labeled_slider.h"
#include "widgets/side_bar/side_bar.h"

#include <iostream>

namespace zent {
namespace {

constexpr std::pair<const char*, const char*> TABS[] = {
    {"timbre", "timbre_btn"}, {"env", "act_btn"}, {"syn", "syn_btn"}, {"fx", "fx_btn"}, {"mod", "mod_btn"},
};
// Scale 1 comes last, so `save_tabs` leaves the editor at it for the dialogs and the side bar that
// follow.
constexpr std::pair<const char*, float> SCALES[] = {{"_smallest", 0.25f}, {"_largest", 4.0f}, {"", 1.0f}};

/// Single pages are taken larger than life, to be sharp in print.
constexpr float PAGE_SCALE = 1.4f;

void select_tab(Studio& studio, const juce::String& button) {
    studio.editor().screens.get<MainTabUix>()->select_tab(button);
    if (button == "syn_btn") // The dials then show what moves the filter.
        studio.editor().kit.get<LabeledSlider>("cutoff")->select();
    // Gives the page time to settle, as callers take their picture straight after this.
    studio.run_for(300);
}

void save_page(Studio& studio, const juce::String& name) {
    studio.save(name, studio.area_of("main_tabs").expanded(12, 4));
}

// The menu has to be open already. `context` is a further area of the editor to show with it; an
// empty one leaves the picture at the menu alone.
void save_menu(Studio& studio, const juce::String& name, juce::Rectangle<int> context = {}) {
    const auto* menu = juce::Component::getCurrentlyModalComponent();
    if (menu == nullptr)
        throw std::runtime_error("no menu opened for " + name.toStdString());
    studio.save(name, studio.editor().getLocalArea(menu, menu->getLocalBounds()).getUnion(context));
    // The menu is dismissed and given time to go, so that it neither appears in the next picture
    // nor passes for the next menu.
    juce::PopupMenu::dismissAllActiveMenus();
    studio.run_for(100);
}

void save_tabs(Studio& studio) {
    for (const auto& [suffix, scale] : SCALES) {
        studio.editor().set_ui_scale(scale);
        for (const auto& [name, button] : TABS) {
            select_tab(studio, button);
            studio.save(juce::String("tab_") + name + suffix);
        }
    }
}

void save_side_bar(Studio& studio) {
    // Measured once while the bar is closed, then used for all three pictures, so that they show
    // the same part of the editor.
    const auto area = studio.area_of("sidebar").withLeft(0).withTop(0).withHeight(600).expanded(8, 0);
    studio.save("side_bar_1_closed", area);

    auto& side_bar = *studio.editor().kit.get<SideBar>("sidebar");
    auto& entry = *side_bar.get_elements().at(2);
    const auto now = juce::Time::getCurrentTime();
    // A made-up left click, handed straight to the entry: one press, not dragged, with the entry
    // as both receiver and origin.
    entry.mouseDown({juce::Desktop::getInstance().getMainMouseSource(),
                     {},
                     juce::ModifierKeys::leftButtonModifier,
                     0.0f,
                     0.0f,
                     0.0f,
                     0.0f,
                     0.0f,
                     &entry,
                     &entry,
                     now,
                     {},
                     now,
                     1,
                     false});
    studio.run_for(100);
    studio.save("side_bar_2_open", area);

    // The pointer is put on the entry before the request, so that it is already there when the
    // menu is asked for. Afterwards it goes back to the corner, where it brings up no tool tip.
    juce::Desktop::setMousePosition(entry.getScreenPosition().translated(10, 20));
    side_bar._on_menu_request.emit(entry);
    save_menu(studio, "side_bar_3_menu", area);
    juce::Desktop::setMousePosition({0, 0});
}

void save_dialogs(Studio& studio) {
    auto& editor = studio.editor();
    studio.press("patch_burger");
    save_menu(studio, "menu_patch");

    const auto middle = editor.getLocalBounds().reduced(100, 120);
    // Relies on `take_pictures` having saved the patch before, so that there is a file to ask
    // about.
    studio.press("save_patch");
    studio.save("dialog_file_exists", middle);
    editor.get_file_exists_dialog().close();

    // Example folders that serve only the picture. The callback passed to `show` ignores the
    // result, and the dialog is closed without an answer.
    SearchDirs folders;
    folders.add("/home/me/.config/Kelvaron/Tarvo/User Patches", false, true, true);
    folders.add("/home/me/Music/Film score/Patches", true, true, false);
    auto& locations = editor.get_dirs_select_dialog();
    locations.set_caption("Where to search for Patches:", {});
    locations.show(folders, [](const SearchDirs&) {});
    studio.save("dialog_locations", middle);
    locations.close();

    bool has_run = false;
    ProgressOverlay::run(editor, "CREATING PACK ... ", [&] { has_run = true; });
    studio.save("overlay");
    // The picture is taken before waiting for the job. The wait is needed in any case: the job
    // writes to the local `has_run`, which has to live until then.
    studio.run_until("the overlay", [&] { return has_run; });
}

void save_pages(Studio& studio) {
    auto& model = studio.model();
    studio.editor().set_ui_scale(PAGE_SCALE);
    for (const auto& [name, button] : TABS) {
        select_tab(studio, button);
        save_page(studio, juce::String("page_") + name);
    }

    studio.editor().set_ui_scale(1.0f);
    for (const auto& type : model.mod_src_registry->get_types()) {
        const auto source = model.mod_strip->add_mod_src(type);
        model.mod_strip->_selected_mod_src_uuid.set(get_object_id(source));
        select_tab(studio, "mod_btn");
        save_page(studio, "source_" + type);
        // Takes back the source just added, so that sources do not pile up from one picture to the
        // next.
        model.undo_manager.undo();
    }

    // Removes the first slot until none is left, so no index has to follow the shrinking strip.
    while (model.fx_strip->get_num_slots() > 0)
        model.fx_strip->remove_fx_at(0);
    // All effects are added before the first picture, so each one shows the full strip. The
    // pictures are named by slot number, which follows the registry's order.
    for (const auto& type : model.fx_registry->get_types())
        model.fx_strip->add_fx(type);
    for (int slot = 0; slot < model.fx_strip->get_num_slots(); ++slot) {
        model.ui_state.fx_slot.set(slot);
        select_tab(studio, "fx_btn");
        save_page(studio, "effect_" + juce::String(slot));
    }
}

/// The widget of that id on the page that is open.
Layoutable* find_showing(juce::Component& parent, const juce::String& id) {
    if (parent.getName() == id)
        return dynamic_cast<Layoutable*>(&parent);
    // Depth first, and a hidden child is skipped with all that it holds. An id that also occurs on
    // a closed page is thus not found there. A component with the right name that is no
    // `Layoutable` gives null, and the search goes on among its siblings.
    for (auto* child : parent.getChildren())
        if (auto* found = child->isVisible() ? find_showing(*child, id) : nullptr)
            return found;
    return nullptr;
}

void save_full_strip_and_shape_menu(Studio& studio) {
    auto& strip = *studio.model().mod_strip;
    // Each new source is selected in turn, so the last, the LFO, is the one whose page is open for
    // the menu of shapes.
    for (const auto* type : {"ADSR", "STEPS", "RANDOM", "KEYTRACK", "LIFT", "GLIDE", "PB WHEEL", "CC", "ADSR", "LFO"})
        strip._selected_mod_src_uuid.set(get_object_id(strip.add_mod_src(type)));
    select_tab(studio, "mod_btn");
    studio.save("strip_full");

    // If no such widget is showing, no menu opens and `save_menu` throws.
    if (auto* burger = find_showing(studio.editor(), "burger"))
        burger->observer._on_mouse_down.emit();
    save_menu(studio, "menu_shapes");
}

void take_pictures(const juce::File& recording, const juce::File& folder) {
    juce::Desktop::setMousePosition({0, 0}); // Where it brings up no tool tip.

    Studio studio(folder);
    studio.open_editor(false);
    studio.decompose(recording);
    studio.model().save_patch(patch_file_in(user_patches_dir(), "GUITAR"));

    // Before any note, so that little moves between the two.
    for (const bool with_open_gl : {true, false}) {
        // Software drawing comes second and stays in use for all later pictures.
        studio.open_editor(with_open_gl);
        studio.save_screen(with_open_gl ? "screen_opengl" : "screen_software");
    }

    // Looked up after the last `open_editor`, so that the label belongs to the editor now open.
    const auto& messages = *studio.editor().kit.get<TextLabel>("user_message");
    studio.run_until("the message of the save to go", [&] { return messages.getText().isEmpty(); });
    studio.model().ui_state.lane.set(4); // Its envelope is the liveliest.
    studio.hold_chord();
    // The order matters: `save_pages` empties the effect strip and fills it with every type, so
    // the pictures of the patch as decomposed come before it.
    save_tabs(studio);
    save_dialogs(studio);
    save_side_bar(studio);
    save_pages(studio);
    save_full_strip_and_shape_menu(studio);
}

} // namespace
} // namespace zent

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: tarvo_screenshots FACTORY_CONTENT RECORDING FOLDER\n";
        return 2;
    }

    const zent::Sandbox sandbox;
    zent::tolerate_window_system_errors();
    try {
        const auto here = juce::File::getCurrentWorkingDirectory();
        // Set before `take_pictures` builds the `Studio`.
        zent::set_factory_data_dir(here.getChildFile(argv[1]));
        zent::take_pictures(here.getChildFile(argv[2]), here.getChildFile(argv[3]));
        return 0;
    } catch (const std::runtime_error& error) {
        std::cerr << "tarvo_screenshots: " << error.what() << '\n';
        return 1;
    }
}
