#pragma once

#include "effects/fx_registry.h"

namespace zent {

/// Registers the instrument's six effects, in the order in which the user is offered them.
void register_effects(FxRegistry& registry);

} // namespace zent
