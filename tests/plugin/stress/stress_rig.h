#pragma once

#include "lanes/lane_src_state_manager.h"
#include "random_editor.h"
#include "random_player.h"
#include "state/state_bytes.h"
#include "storage/locations.h"
#include "support/fresh_home.h"
#include "support/messages.h"
#include "support/stress_run.h"

namespace zent {

/// Hides the factory content from the instances in this process, which then start empty, and quickly.
struct NoFactoryContent {
    NoFactoryContent() { set_factory_data_dir(user_home_root().getChildFile("no factory content")); }
    ~NoFactoryContent() { set_factory_data_dir({}); }
};

/// An instance in this process that embeds its samples: for what only the editor can reach, and to write the patches
/// that a hosted instance is given.
struct StressRig : testing::Test, FreshHome, NoFactoryContent, ProcessorRig {
    StressRig() { model.lane_manager->set_embed_samples(true); }

    juce::MemoryBlock make_full_patch() {
        editor.make_full_patch();
        return save();
    }

    juce::Random random = stress_random();
    RandomEditor editor{*this, random};
};

inline juce::MemoryBlock bytes_of(const juce::File& file) {
    juce::MemoryBlock bytes;
    file.loadFileAsData(bytes);
    return bytes;
}

} // namespace zent
