#pragma once

#include "storage/locations.h"

// Both write into a folder laid out like the factory's, and throw `std::runtime_error` when they cannot.

namespace zent::factory {

void write_patches(const juce::File& root);
void write_sub_presets(const juce::File& root);

/// Where one of the factory's locations lies when `root` is the factory folder.
inline juce::File rebased(const juce::File& location, const juce::File& root) {
    return root.getChildFile(location.getRelativePathFrom(factory_data_dir()));
}

} // namespace zent::factory
