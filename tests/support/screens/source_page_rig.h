#pragma once

#include "core/tree_helpers.h"
#include "support/screens/strips_rig.h"

namespace zent {

/// The editor with the page of one modulation source in front.
struct SourcePageRig : StripsRig {
    /// Adds a source, which becomes `source`, and shows its page.
    void add(const juce::String& type) {
        source = model.mod_strip->add_mod_src(type);
        click("mod_btn");
    }

    /// Shows the page of the source at this place in the strip.
    void show(int index) {
        source = mod_item(index).tree;
        window().click(mod_item(index).label);
    }

    template <typename T = juce::Component>
    T& on_page(const juce::String& id) {
        return find<T>(id, mod_page());
    }

    juce::String page_text(const juce::String& id) { return on_page<juce::Label>(id).getText(); }
    void click_on_page(const juce::String& id) { window().click(on_page(id)); }

    PluginParam& param(const juce::String& name) { return *model.param_registry->get_dyn_param(source, name); }
    float value(const juce::String& name) { return param(name).get_unmodulated_value(); }

    juce::ValueTree source;
};

} // namespace zent
