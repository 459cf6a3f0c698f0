#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace zent {

struct PluginParam;

/// What copies an effect's parameters into its settings. Filled once, before the audio thread sees it.
class ConnectionGroup {
public:
    void add(std::function<void()> connection) { connections.push_back(std::move(connection)); }

    void update_all() const {
        for (const auto& connection : connections)
            connection();
    }

private:
    std::vector<std::function<void()>> connections;
};

/// Has every update of `group` store the parameter's modulated value in `target`. Does nothing if either is null.
void connect_param(ConnectionGroup& group, float* target, std::shared_ptr<PluginParam> param);

} // namespace zent
