#pragma once

#include "widgets/services.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace zent {

class TarvoModel;

/// The page that edits one modulation source, bound to that source's parameters. For a type that has no page, a label
/// with the type's name. Message thread.
std::unique_ptr<juce::Component> create_mod_src_page(const Services& services, TarvoModel& model,
                                                     const juce::ValueTree& source_tree);

} // namespace zent
