#include "widgets/mod_pages/mod_src_page.h"

#include "uikit/controls/text_label.h"

namespace zent {

std::unique_ptr<juce::Component> create_mod_src_page(const Services& services, TarvoModel&,
                                                     const juce::ValueTree& source_tree) {
    return std::make_unique<TextLabel>(services.owner, source_tree.getType().toString());
}

} // namespace zent
