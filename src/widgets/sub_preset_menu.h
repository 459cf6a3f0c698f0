#pragma once

#include "core/receiver.h"
#include "patches/sub_preset.h"
#include "widgets/services.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace zent {

class UiKit;

/// A page that offers sub-presets. Both texts are stored in the libraries, so they must not change.
struct SubPresetPage {
    juce::String name;
    juce::StringArray control_ids;
};

const std::vector<SubPresetPage>& sub_preset_pages();

/// The menu behind a page's burger button: it lists and applies the page's factory and user sub-presets, and saves new
/// ones. Its name dialog closes with it. Message thread.
class SubPresetMenu : public Receiver {
public:
    /// `page_name` is one of `sub_preset_pages`, and `kit` holds the page's controls.
    SubPresetMenu(const Services& services, const juce::String& page_name, const UiKit& kit);
    ~SubPresetMenu() override;

    /// Opens the menu at the mouse.
    void show(juce::Component& menu_button);

    /// What `show` opens, from the libraries as they are now.
    juce::PopupMenu build_menu(juce::Component& menu_button);

    /// What the slider, switch or choice is bound to now, or null.
    std::shared_ptr<PluginParam> find_param(const juce::String& id) const;

    /// Adds the page's current values to the store. A failure is shown to the user.
    void save_preset(SubPresetStore& store, const juce::String& preset_name);

    void apply(const SubPreset& preset);

    SubPresetStore user_store;
    SubPresetStore factory_store;

private:
    void add_presets(juce::PopupMenu& menu, const juce::Array<SubPreset>& presets);
    void ask_for_name(SubPresetStore& store, juce::Component* menu_button);

    const Services services;
    const SubPresetPage page;
    const UiKit& kit;
    juce::Component::SafePointer<juce::AlertWindow> name_dialog;
};

} // namespace zent
