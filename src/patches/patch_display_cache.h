#pragma once

#include "core/log.h"
#include "lanes/activation.h"

#include <juce_graphics/juce_graphics.h>

#include <list>
#include <memory>
#include <unordered_map>

namespace zent {

class LaneSrcResolver;

/// The pictures of the patches that were looked at last, by path. It outlives the editor. Message thread.
class PatchDisplayCache : private Logging {
public:
    static constexpr std::size_t CAPACITY = 200;

    /// Draws the lanes' envelopes in their colours, scaled by their gains.
    using Renderer = juce::Image (*)(const juce::Array<ActivationSummary>&, const juce::Array<juce::Colour>&,
                                     const juce::Array<float>&);

    PatchDisplayCache(const Logging& owner, std::shared_ptr<LaneSrcResolver> resolver);

    /// Null, with an error line, if no picture can be made. That is tried anew on every request.
    std::shared_ptr<juce::Image> get_thumbnail(const juce::String& path);
    void remove(const juce::String& path);

    /// Reads the file, and leaves the cache alone.
    std::shared_ptr<juce::Image> create_thumbnail(const juce::String& path) const;

    /// Drawing is the editor's business, so it hands this in before it asks for a picture.
    Renderer render = nullptr;

private:
    struct Entry {
        std::shared_ptr<juce::Image> image;
        std::list<juce::String>::iterator place;
    };

    std::list<juce::String> recency; ///< The most recently used first.
    std::unordered_map<juce::String, Entry> images;
    std::shared_ptr<LaneSrcResolver> resolver;
};

} // namespace zent
