/*
 * Links a parameter to a float through a closure that shares ownership of the parameter only, so
 * the target must outlive the updates.
 */
#include "effects/connection_group.h"

#include "params/plugin_param.h"

namespace zent {

void connect_param(ConnectionGroup& group, float* target, std::shared_ptr<PluginParam> param) {
    if (target != nullptr && param != nullptr)
        group.add([target, param = std::move(param)] { *target = param->get_value(); });
}

} // namespace zent
