#pragma once

#include "widgets/services.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace zent {

/// The page that edits one effect, bound to that effect's parameters. It is disabled while the rack is switched off.
/// For a tree that is no known effect, a label with the tree's type. Message thread.
std::unique_ptr<juce::Component> create_fx_page(const Services& services, const juce::ValueTree& fx_tree);

} // namespace zent
