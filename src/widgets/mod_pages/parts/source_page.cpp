#include "widgets/mod_pages/parts/source_page.h"

#include "params/param_registry.h"
#include "uikit/layout/layout_reader.h"

namespace zent {

SourcePage::SourcePage(const Services& page_services, const juce::String& layout_name,
                       const juce::ValueTree& source_tree)
    : H_Layout(page_services.owner), services(page_services), tree(source_tree), kit(layout_name) {
    kit.add(layout_name, this, false);
}

std::shared_ptr<PluginParam> SourcePage::param(const juce::String& name) const {
    return services.param_registry.get_dyn_param(tree, name);
}

void SourcePage::follow(const PluginParam& followed, const std::function<void()>& show) {
    followed.value->_on_value01_changed.connect(this, [show](float) { show(); });
    show();
}

juce::PopupMenu::Options SourcePage::menu_at_mouse() {
    return juce::PopupMenu::Options().withTargetComponent(this).withMousePosition().withDeletionCheck(*this);
}

void SourcePage::build_layout() {
    owner.layout_reader().add_kit(kit);
    kit.sync_all(tree, services.param_registry);
}

} // namespace zent
