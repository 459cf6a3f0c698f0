#include "widgets/mod_pages/parts/source_page.h"

#include "params/param_registry.h"
#include "uikit/layout/layout_reader.h"
#include "widgets/popups.h"

namespace zent {

SourcePage::SourcePage(const Services& page_services, const juce::String& layout_name,
                       const juce::ValueTree& source_tree)
    : H_Layout(page_services.owner), services(page_services), tree(source_tree), kit(layout_name) {
    kit.add(layout_name, this, false);
}

SourcePage::~SourcePage() {
    if (num_open_menus > 0)
        juce::PopupMenu::dismissAllActiveMenus();
}

std::shared_ptr<PluginParam> SourcePage::param(const juce::String& name) const {
    return services.param_registry.get_dyn_param(tree, name);
}

void SourcePage::follow(const PluginParam& followed, const std::function<void()>& show) {
    followed.value->_on_value01_changed.connect(this, [show](float) { show(); });
    show();
}

void SourcePage::show_menu(const juce::PopupMenu& menu, const juce::PopupMenu::Options& options,
                           const std::function<void()>& on_closed) {
    ++num_open_menus;
    services.popups.show_menu(menu, options, *this, [this, on_closed](int) {
        --num_open_menus;
        if (on_closed != nullptr)
            on_closed();
    });
}

juce::PopupMenu::Options SourcePage::menu_at_mouse() {
    return juce::PopupMenu::Options().withTargetComponent(this).withMousePosition();
}

void SourcePage::build_layout() {
    owner.layout_reader().add_kit(kit);
    kit.sync_all(tree, services.param_registry);
}

} // namespace zent
