#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace zent {

/// An embedded image that is decoded once for each name. Copies share the pixels. Message thread.
struct ResourceImage {
    /// A missing resource is logged, and changes nothing.
    void load(const juce::String& resource_name);

    juce::Image image;
    juce::String name;
};

/// A null image if the resource is missing, which is logged, or is no image.
juce::Image load_binary_image(const juce::String& resource_name);

/// Empty if the resource is missing, which is logged, or is no drawing.
std::shared_ptr<juce::Drawable> load_binary_svg(const juce::String& resource_name);

} // namespace zent
