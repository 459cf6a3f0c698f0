#pragma once

#include "uikit/layout/containers.h"
#include "uikit/ui_kit.h"

namespace zent {

class LaneSrcResolver;
class LaneThumbnail;

/// The six timbres and envelopes of a patch file, ready to be dragged onto the sound being played. Message thread.
class PatchDetailWidget : public V_Layout {
public:
    PatchDetailWidget(UiOwner& owner, std::shared_ptr<LaneSrcResolver> resolver);

    /// Reads the file without loading it. What cannot be read is logged and left blank. An empty path does nothing.
    void show_patch(const juce::String& new_path);

    const juce::String& get_path() const { return path; }

private:
    void reveal(LaneThumbnail& thumbnail, bool on) const;

    UiKit kit{"patch_details"};
    const std::shared_ptr<LaneSrcResolver> resolver;
    juce::String path;
};

} // namespace zent
