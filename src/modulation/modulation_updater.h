#pragma once

#include <memory>

#include "core/receiver.h"

namespace zent {

class ModulationRegistry;
class ParamRegistry;

/// Hands a parameter a new offset computer whenever one of its modulations comes or goes. Message thread.
class ModulationUpdater : public Receiver {
public:
    ModulationUpdater(std::shared_ptr<ParamRegistry> param_registry,
                      std::shared_ptr<ModulationRegistry> modulation_registry);
    ~ModulationUpdater() override { unlink_all(); }

private:
    void on_modulation_changed(const juce::String& src_uuid, const juce::String& dest_uuid);

    std::shared_ptr<ParamRegistry> param_registry;
    std::shared_ptr<ModulationRegistry> modulation_registry;
};

} // namespace zent
