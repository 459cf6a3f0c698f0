#pragma once

#include "screens/editor/tarvo_uix.h"

#include <functional>

namespace zent {

enum class PatchLoad;

/// The patch bar: the name, stepping, saving and the patch menu with all its commands. Those that need a chooser or a
/// dialog return at once.
class SaveUix : public TarvoUix {
public:
    using TarvoUix::TarvoUix;

    void connect_widgets() override;
    void sync_from_model() override;
    void on_rebind() override { set_up_name_field(); }
    void on_timer() override;

    /// Loads the file as the current patch, or tells the user that it cannot.
    void load_patch(const juce::File& file);

    /// The patch menu as it would open now. `with_create_pack` adds the entry that Shift brings.
    juce::PopupMenu make_patch_menu(bool with_create_pack);

private:
    // Patch files: save_uix.cpp
    void set_up_name_field();
    void show_patch_name();
    void choose_and_load_patch();
    void save_patch();
    void export_patch();
    void export_to(const juce::File& file);
    void ask_before_overwrite(const juce::File& file, std::function<void(const juce::File&)> write);
    void step_patch(bool next);
    void load_init_patch_keeping_mark();
    void report_failed_load(const juce::File& file, PatchLoad outcome);
    juce::File get_chooser_folder() const;
    void remember_chooser_folder(const juce::File& file);

    // The menu: patch_menu.cpp
    void show_patch_menu();
    juce::PopupMenu make_folder_menu(const juce::File& folder);
    void add_patches(juce::PopupMenu& menu, const juce::File& folder, bool recursive);
    void add_sub_folders(juce::PopupMenu& menu, const juce::File& folder);
    void add_packs(juce::PopupMenu& menu);
    void add_user_patches(juce::PopupMenu& menu);
    void add_toggles(juce::PopupMenu& menu);
    void add_size_entries(juce::PopupMenu& menu);
    void store_setting(const juce::String& key, bool value);

    // Packs and locations: content_commands.cpp
    void register_pack();
    void start_collect(bool make_pack);
    void run_collect_job(const juce::File& folder, bool make_pack);
    void edit_patch_locations();
    void edit_lane_source_locations();
    bool accepts_location(const juce::File& folder) const;
    void refresh_side_bar() const;
};

} // namespace zent
